#include "GraphServicesFixture.h"

#include <TestText.h>

#include <json/json.h>

#include <sstream>

void GraphServicesTest::SetUp() {
    StandinSuiteTest::SetUp();
    PrepareGraphService(Server());
}

void PrepareGraphService(const StandinServer& server) {
    // The server outlives the test: what an earlier test posted or planned is forgotten.
    server.SetState(R"({"graph_users": {}, "graph_fail_next": [], "graph_posts": [],
                          "graph_last_feed_message": {}})");
}

std::vector<std::vector<ReceivedPart>> GraphServicesTest::ReceivedPosts() {
    Json::Value list;
    // The control endpoint answers with a JSON array of posts. Each post's "parts" array gives a
    // name, a filename, a base64 payload and header pairs.
    std::istringstream(Server().Control("GET", "/standin/graph/posts", "")) >> list;
    std::vector<std::vector<ReceivedPart>> posts;
    for (const auto& post : list) {
        std::vector<ReceivedPart> parts;
        for (const auto& part : post["parts"]) {
            // The headers slot starts empty and is filled below. Each header arrives as a
            // two-element array: the name, then the value.
            ReceivedPart received{part["name"].asString(),
                                  part["filename"].asString(),
                                  {},
                                  Base64Decode(part["payload_base64"].asString())};
            for (const auto& header : part["headers"]) {
                received.headers.emplace_back(header[0].asString(), header[1].asString());
            }
            parts.push_back(received);
        }
        posts.push_back(parts);
    }
    return posts;
}

std::u16string GraphServicesTest::WritePicture(const std::string& name,
                                               const std::string& bytes) const {
    return Widen(WriteFile(name, bytes));
}

void GraphServicesTest::FailNext(const std::string& reply) {
    Server().SetState(R"({"graph_fail_next": [")" + reply + R"("]})");
}
