#pragma once
// Loads the suite's libraries for the import stubs: a library of the table from the common
// directory after its dependencies, any other by name. Linking this in replaces the
// default load hooks of TavDelayLoad.h; before main it puts the common directory at the
// head of PATH, and at exit it releases every library it loaded, newest first.

namespace tavloader {

// The library of this table id, loaded with its dependencies first (deepest first) from
// the common directory, else by its bare name. Null for an id outside the table. When the
// library cannot be loaded at all the user is told and the process ends with exit code 1.
void* LoadById(int id);

} // namespace tavloader
