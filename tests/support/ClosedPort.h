#pragma once
// A port on 127.0.0.1 that nobody listens on: connecting there is refused at once.
int ClosedPort();
