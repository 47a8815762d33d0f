#pragma once
// The stand-in services (tools/standin/standin.py) as a child process on a free port of
// 127.0.0.1, with its journal and failure controls. Throws std::runtime_error when the
// server cannot be started or does not answer.
#include <string>
#include <utility>
#include <vector>

// The bytes of Base64 text, as the services report bodies and payloads.
std::string Base64Decode(const std::string& text);

struct JournalEntry {
    std::string method;
    std::string target; // as on the request line
    std::string path;
    std::string query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::string> rawHeaders; // header lines exactly as received
    std::string body;
    int bodyReads = 0;
    bool proxied = false;

    // The first header of that name (case-insensitive), or "" when there is none.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

// The next `count` requests on `path` ("*": any; count -1: all) fail as `action` says:
// "status" (answer `status` with `body` and `headers`), "close" (drop the connection),
// "stall" (wait `seconds`, then answer normally), "empty" (answer `status` with no body),
// and the others of tools/standin/README.md.
struct StandinFailure {
    std::string path = "*";
    std::string action = "status";
    int count = 1;
    int status = 500;
    double seconds = 5;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers = {}; // "status"
    long long bytes = 0;                                           // "flood", "garbage": reply size
    bool sized = true;                                             // "flood": with a Content-Length

    static StandinFailure Close(const std::string& path);
    static StandinFailure Stall(const std::string& path, double seconds);
    // `bytes` bytes, with a Content-Length or ended by closing the connection.
    static StandinFailure Flood(const std::string& path, long long bytes, bool sized);
    // The body at two bytes a second.
    static StandinFailure Trickle(const std::string& path, const std::string& body);
    static StandinFailure Status(const std::string& path, int status, const std::string& body);
    static StandinFailure Empty(const std::string& path, int status);
    // Half of a 200 reply's announced body, then a TCP reset.
    static StandinFailure Reset(const std::string& path);
    // A 200 reply of `bytes` arbitrary bytes (NULs, CR LF, markup, bytes that are not UTF-8).
    static StandinFailure Garbage(const std::string& path, long long bytes);
};

class StandinServer {
public:
    struct Options {
        bool tls = false;
    };

    StandinServer() : StandinServer(Options{}) {}
    explicit StandinServer(Options options);
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    int Port() const { return port_; }
    std::string HostPort() const;                         // "127.0.0.1:<port>"
    std::string Origin() const;                           // "http[s]://127.0.0.1:<port>"
    const std::string& CaFile() const { return caFile_; } // test CA (tls only)

    std::vector<JournalEntry> Journal() const;
    void Reset() const;
    void Fail(const StandinFailure& failure) const;
    // Merges a JSON object into the services' shared state.
    void SetState(const std::string& json) const;

    // Writes "<service>Host" and "<service>Scheme" (and, with tls, "TrustedCaFile") so the
    // program reaches this server for that service. Needs a private config home.
    void PointService(const std::u16string& service) const;

    // Plain control request to this server (never through a proxy); returns the body.
    std::string Control(const std::string& method, const std::string& path,
                        const std::string& body) const;

private:
    bool tls_;
    int pid_ = -1;
    int port_ = 0;
    std::string certDir_;
    std::string caFile_;
};
