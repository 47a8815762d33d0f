/*
 * Starts the services script under python3 as a child process and learns its port, plus the CA
 * file when TLS is on, from the lines it prints first. It then talks to the script over HTTP with
 * libcurl. The constructor blocks until a PORT line arrives or throws; the destructor terminates
 * and reaps the child and removes the certificate folder. Journal, Reset, Fail and SetState are
 * each one control request sent through Control, with JSON built and read by JsonCpp. PointService
 * writes the settings that send the program to this server.
 */
#include "StandinServer.h"
#include "TestText.h"

#include "ServiceSettingsWriter.h"

#include <curl/curl.h>
#include <json/json.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so the child inherits the test's environment.
extern char** environ;

namespace {

// Applies to each poll, not to the whole start: every chunk of output restarts the wait.
constexpr int kStartTimeoutMs = 30000;

// Reads lines from the child's stdout until "PORT n" arrives.
void ReadStartLines(int fd, int& port, std::string& caFile) {
    // Holds a partial line across reads, since "PO" and "RT 40123\n" may arrive separately.
    std::string pending;
    char chunk[256];
    // The loop stops once a PORT line is parsed, so a CA line is seen only if it arrives before
    // PORT or in the same chunk.
    while (port == 0) {
        pollfd request{fd, POLLIN, 0};
        if (poll(&request, 1, kStartTimeoutMs) <= 0) {
            throw std::runtime_error("stand-in server did not start in time");
        }
        ssize_t got = read(fd, chunk, sizeof chunk);
        // 0 means the child closed its stdout, which requires the parent to have closed its own
        // write end.
        if (got <= 0) {
            throw std::runtime_error("stand-in server exited at start");
        }
        pending.append(chunk, static_cast<size_t>(got));
        size_t newline;
        while ((newline = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            // rfind(prefix, 0) == 0 is a starts-with test: "PORT 40123" sets port to 40123.
            if (line.rfind("PORT ", 0) == 0) {
                port = std::atoi(line.c_str() + 5);
            } else if (line.rfind("CA ", 0) == 0) {
                caFile = line.substr(3);
            }
        }
    }
}

// A libcurl write callback. Returning any count other than size * count makes libcurl abort the
// transfer.
size_t AppendReply(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

} // namespace

// Each alphabet character adds 6 bits. Whenever 8 or more are held, the top 8 come out as a byte.
// "QQ==" gives 16, then 16<<6|16 = 1040 with 12 bits, emitting 1040>>4 = 65 and keeping 4 bits.
std::string Base64Decode(const std::string& text) {
    static const std::string kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        size_t value = kAlphabet.find(c);
        // '=', line breaks and every other character outside the alphabet are skipped.
        if (value == std::string::npos) {
            continue; // padding
        }
        // Unsigned shifts wrap without harm, because only the low 13 or fewer bits are ever read.
        buffer = buffer << 6 | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>(buffer >> bits & 0xFF));
        }
    }
    return out;
}

// A linear scan where the first match wins when a name repeats, so "content-type" finds
// "Content-Type".
std::string JournalEntry::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    return "";
}

// Each factory starts from the defaults (path "*", count 1, status 500, seconds 5) and sets only
// the fields its action reads.
StandinFailure StandinFailure::Close(const std::string& path) {
    StandinFailure failure;
    failure.path = path;
    failure.action = "close";
    return failure;
}

StandinFailure StandinFailure::Stall(const std::string& path, double seconds) {
    StandinFailure failure;
    failure.path = path;
    failure.action = "stall";
    failure.seconds = seconds;
    return failure;
}

StandinFailure StandinFailure::Flood(const std::string& path, long long bytes, bool sized) {
    StandinFailure failure;
    failure.path = path;
    failure.action = "flood";
    failure.status = 200;
    failure.bytes = bytes;
    failure.sized = sized;
    return failure;
}

StandinFailure StandinFailure::Trickle(const std::string& path, const std::string& body) {
    StandinFailure failure;
    failure.path = path;
    failure.action = "trickle";
    failure.status = 200;
    failure.seconds = 1;
    failure.body = body;
    return failure;
}

// Keeps the default action "status", which is the one that sends `headers`.
StandinFailure StandinFailure::Status(const std::string& path, int status,
                                      const std::string& body) {
    StandinFailure failure;
    failure.path = path;
    failure.status = status;
    failure.body = body;
    return failure;
}

StandinFailure StandinFailure::Empty(const std::string& path, int status) {
    StandinFailure failure;
    failure.path = path;
    failure.action = "empty";
    failure.status = status;
    return failure;
}

StandinFailure StandinFailure::Reset(const std::string& path) {
    StandinFailure failure;
    failure.path = path;
    failure.action = "reset";
    failure.status = 200;
    return failure;
}

StandinFailure StandinFailure::Garbage(const std::string& path, long long bytes) {
    StandinFailure failure;
    failure.path = path;
    failure.action = "garbage";
    failure.status = 200;
    failure.bytes = bytes;
    return failure;
}

bool JournalEntry::HasHeader(const std::string& name) const {
    for (const auto& header : headers) {
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

StandinServer::StandinServer(Options options) : tls_(options.tls) {
    // Port "0" asks the script to choose the port, which it then reports on its stdout.
    std::vector<std::string> args = {"/usr/bin/python3", TAV_STANDIN_SCRIPT, "--port", "0"};
    if (tls_) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tav-standin-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place. The folder is passed to the script and removed by
        // the destructor.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create the certificate folder");
        }
        certDir_ = pattern;
        args.insert(args.end(), {"--tls", "--cert-dir", certDir_});
    }
    // argv points into the strings of args, so args must stay alive and unchanged until
    // posix_spawn returns.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        throw std::runtime_error("cannot create a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdout becomes the pipe's write end and both original descriptors are closed,
    // leaving the parent's copy as the only other writer.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closing the parent's write end lets read return 0 once the child exits, which is how an
    // early exit is detected.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        throw std::runtime_error("cannot start the stand-in server");
    }
    pid_ = pid;
    // A throwing constructor runs no destructor, so the child is killed and reaped here before the
    // error is rethrown.
    try {
        ReadStartLines(pipeFds[0], port_, caFile_);
    } catch (...) {
        close(pipeFds[0]);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        throw;
    }
    close(pipeFds[0]);
}

StandinServer::~StandinServer() {
    kill(pid_, SIGTERM);
    // waitpid is retried when a signal interrupts it, so the child is always reaped.
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (!certDir_.empty()) {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(certDir_, ignored);
    }
}

std::string StandinServer::HostPort() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::string StandinServer::Origin() const {
    return (tls_ ? "https://" : "http://") + HostPort();
}

std::string StandinServer::Control(const std::string& method, const std::string& path,
                                   const std::string& body) const {
    // One easy handle per call, freed by curl_easy_cleanup on every path, including the throw.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    std::string url = Origin() + path;
    std::string reply;
    curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
    // "*" bypasses any proxy set in the environment, so control requests always go straight to the
    // server.
    curl_easy_setopt(handle.get(), CURLOPT_NOPROXY, "*");
    curl_easy_setopt(handle.get(), CURLOPT_CUSTOMREQUEST, method.c_str());
    if (method != "GET") {
        // The explicit size sends the body as given, NUL bytes included, without libcurl measuring
        // it with strlen.
        curl_easy_setopt(handle.get(), CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(handle.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    if (tls_) {
        curl_easy_setopt(handle.get(), CURLOPT_CAINFO, caFile_.c_str());
    }
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, AppendReply);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &reply);
    long status = 0;
    // A transport error or any status other than 200 throws with the path.
    if (curl_easy_perform(handle.get()) != CURLE_OK ||
        curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
        status != 200) {
        throw std::runtime_error("stand-in control request failed: " + path);
    }
    return reply;
}

std::vector<JournalEntry> StandinServer::Journal() const {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string text = Control("GET", "/_journal", "");
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The reply is a JSON array with one object per request; a missing field reads as "", 0 or
    // false.
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        throw std::runtime_error("unreadable journal: " + errors);
    }
    std::vector<JournalEntry> entries;
    for (const Json::Value& item : root) {
        JournalEntry entry;
        entry.method = item["method"].asString();
        entry.target = item["target"].asString();
        entry.path = item["path"].asString();
        entry.query = item["query"].asString();
        for (const Json::Value& header : item["headers"]) {
            // Each header is a two-element [name, value] array, which keeps order and duplicates.
            entry.headers.emplace_back(header[0].asString(), header[1].asString());
        }
        for (const Json::Value& line : item["raw_headers"]) {
            entry.rawHeaders.push_back(line.asString());
        }
        entry.body = Base64Decode(item["body_base64"].asString());
        entry.bodyReads = item["body_reads"].asInt();
        entry.proxied = item["proxied"].asBool();
        entries.push_back(std::move(entry));
    }
    return entries;
}

void StandinServer::Reset() const {
    Control("POST", "/_reset", "");
}

void StandinServer::Fail(const StandinFailure& failure) const {
    Json::Value control;
    // Every field is sent whatever the action. "headers" is created only by the first append, so
    // an empty list sends no key.
    control["path"] = failure.path;
    control["action"] = failure.action;
    control["count"] = failure.count;
    control["status"] = failure.status;
    control["seconds"] = failure.seconds;
    control["body"] = failure.body;
    control["bytes"] = static_cast<Json::Int64>(failure.bytes);
    control["sized"] = failure.sized;
    for (const auto& [name, value] : failure.headers) {
        Json::Value header(Json::arrayValue);
        header.append(name);
        header.append(value);
        control["headers"].append(header);
    }
    Control("POST", "/_control", Json::writeString(Json::StreamWriterBuilder(), control));
}

void StandinServer::SetState(const std::string& json) const {
    Control("POST", "/_state", json);
}

void StandinServer::PointService(const std::u16string& service) const {
    WriteServiceString(service + u"Host", Widen(HostPort()));
    WriteServiceString(service + u"Scheme", tls_ ? u"https" : u"http");
    if (tls_) {
        WriteServiceString(u"TrustedCaFile", Widen(caFile_));
    }
}
