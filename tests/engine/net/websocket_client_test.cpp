/*
 * Checks the address parser against a table and the client against a real server process on this
 * machine. The client's callbacks record into a Seen, on which the test's thread waits, while the
 * server's log shows what arrived at the other end. The Seen is declared before the client that
 * uses it, so the client is destroyed first and no callback outlives its target.
 */
#include "engine/net/websocket_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/net/socket_test_server.h"
#include "engine/net/websocket_url.h"

using namespace engine;
using Json = SocketTestServer::Json;
using namespace std::chrono_literals;

namespace {

// What the callbacks saw, waited on from the test's thread.
struct Seen {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    int opens = 0, closes = 0;
    std::thread::id openThread;

    // The lambdas hold a pointer to this object, so it has to stay in place for as long as the
    // client may call them.
    WebSocketCallbacks Callbacks() {
        WebSocketCallbacks c;
        // The thread is recorded so that a test can tell where onOpen ran.
        c.onOpen = [this] { Note([this] { ++opens; openThread = std::this_thread::get_id(); }); };
        c.onMessage = [this](const std::string& m) { Note([&] { messages.push_back(m); }); };
        c.onError = [this](const std::string& e) { Note([&] { errors.push_back(e); }); };
        c.onClose = [this] { Note([this] { ++closes; }); };
        return c;
    }
    // The change runs with the mutex held and must not call ErrorCount or Note itself, as the
    // mutex is not recursive.
    template <class F>
    void Note(F change) {
        std::lock_guard lock(mutex);
        change();
        changed.notify_all();
    }
    size_t ErrorCount() {
        std::lock_guard lock(mutex);
        return errors.size();
    }
    // The test also runs under the mutex, so it reads the fields directly; calling ErrorCount from
    // it would lock twice. The result is false if the test still fails when the limit is reached.
    template <class F>
    bool WaitFor(F test, std::chrono::milliseconds limit = 10s) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, limit, test);
    }
};

// The process id keeps test programs running side by side apart, and the counter keeps calls
// within one program apart, as in "overlane-wss-4242-0" and "overlane-wss-name-4242-1".
std::filesystem::path FreshDir(const char* name) {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               (std::string(name) + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

// Each equal text adds 1, so comparing the count with 1 also catches a message that was delivered
// twice.
int CountReceived(const Json& log, const std::string& text) {
    int n = 0;
    for (const auto& t : SocketTestServer::Received(log)) n += t == text;
    return n;
}

}  // namespace

TEST(WebSocketUrl, AcceptsWssAnywhereAndWsOnlyOnThisMachine) {
    struct Case {
        const char* url;
        bool accepted;
        const char* host;
        const char* port;
        const char* target;
    };
    const Case cases[] = {
        {"wss://game.example.invalid:52400/socket.io/?EIO=4&transport=websocket", true, "game.example.invalid", "52400",
         "/socket.io/?EIO=4&transport=websocket"},
        {"wss://game.example.invalid", true, "game.example.invalid", "443", "/"},
        {"wss://game.example.invalid?EIO=4", true, "game.example.invalid", "443", "/?EIO=4"},
        {"ws://127.0.0.1:8080/socket.io/", true, "127.0.0.1", "8080", "/socket.io/"},
        {"ws://127.9.0.1/", true, "127.9.0.1", "80", "/"},
        {"ws://localhost:1/x", true, "localhost", "1", "/x"},
        {"ws://[::1]:9/", true, "::1", "9", "/"},
        {"ws://game.example.invalid/", false, "", "", ""},
        {"ws://10.0.0.1/", false, "", "", ""},
        {"ws://127.0.0.1.example.invalid/", false, "", "", ""},
        {"http://127.0.0.1/", false, "", "", ""},
        {"https://game.example.invalid/", false, "", "", ""},
        {"wss://user@game.example.invalid/", false, "", "", ""},
        {"wss://game.example.invalid:0/", false, "", "", ""},
        {"wss://game.example.invalid:65536/", false, "", "", ""},
        {"wss://game.example.invalid:/", false, "", "", ""},
        {"wss:///path", false, "", "", ""},
        {"wss://[::1/", false, "", "", ""},
        {"wss://game.example.invalid/a b", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const Case& c : cases) {
        WebSocketUrl url;
        std::string error;
        // A mismatch stops the test, since the fields of a URL that was wrongly refused would say
        // nothing.
        ASSERT_EQ(ParseWebSocketUrl(c.url, url, error), c.accepted) << c.url;
        if (!c.accepted) {
            EXPECT_FALSE(error.empty()) << c.url;
            continue;
        }
        EXPECT_EQ(url.host, c.host) << c.url;
        EXPECT_EQ(url.port, c.port) << c.url;
        EXPECT_EQ(url.target, c.target) << c.url;
    }
}

TEST(WebSocketClient, RefusedAddressFailsWithoutConnecting) {
    Seen seen;
    WebSocketClient client("ws://game.example.invalid:52400/", seen.Callbacks());
    EXPECT_FALSE(client.Connect());
    // A refusal is reported through onError as well as by the return value, and exactly once.
    EXPECT_EQ(seen.ErrorCount(), 1u);
    EXPECT_EQ(seen.opens, 0);
}

TEST(WebSocketClient, LoopbackConnectionCarriesTextAndControlFramesBothWays) {
    SocketTestServer server;
    ASSERT_TRUE(server.running());
    Seen seen;
    WebSocketClient client(server.Url(), seen.Callbacks());
    ASSERT_TRUE(client.Connect());
    EXPECT_TRUE(client.IsOpen());
    // Read without waiting: onOpen has to have run before Connect returns, on the thread that
    // called it.
    EXPECT_EQ(seen.opens, 1);
    EXPECT_EQ(seen.openThread, std::this_thread::get_id());

    // The server's OPEN packet arrives first.
    ASSERT_TRUE(seen.WaitFor([&] { return !seen.messages.empty(); }));
    // The first 8 characters are compared because the id that follows them is the server's choice.
    EXPECT_EQ(seen.messages[0].substr(0, 8), R"(0{"sid":)");

    EXPECT_TRUE(client.Send(R"(42["hello",{"n":1}])"));
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return CountReceived(log, R"(42["hello",{"n":1}])") == 1; }));

    // A message sent in fragments arrives whole; a big one too.
    server.Command({{"cmd", "sendFragments"}, {"parts", {"42[\"par", "ts\",{\"a\":", "1}]"}}});
    // 2 << 20 is 2,097,152, so the payload is 2 MiB of letters plus its short frame of JSON.
    std::string big = R"(42["big",{"s":")" + std::string(2 << 20, 'q') + R"("}])";
    server.Command({{"cmd", "send"}, {"text", big}});
    // Three messages are expected because the OPEN packet holds index 0; the joined fragments are
    // then 1 and the big text 2.
    ASSERT_TRUE(seen.WaitFor([&] { return seen.messages.size() >= 3; }));
    EXPECT_EQ(seen.messages[1], R"(42["parts",{"a":1}])");
    EXPECT_EQ(seen.messages[2], big);

    // Control pings are answered by the transport and never reach the callbacks.
    server.Command({{"cmd", "wsPing"}});
    // The pong in the server's log shows the ping was handled, so the unchanged message count
    // below means something.
    ASSERT_TRUE(server.WaitForLog([](const Json& log) {
        for (const auto& e : log["log"])
            if (e.value("control", "") == "pong") return true;
        return false;
    }));
    EXPECT_EQ(seen.messages.size(), 3u);

    // The server going away ends the connection once, as a broken one.
    EXPECT_EQ(seen.ErrorCount(), 0u);
    server.Command({{"cmd", "drop"}});
    ASSERT_TRUE(seen.WaitFor([&] { return seen.closes == 1; }));
    // Waiting for onClose first makes this count final: the error of a broken connection has to be
    // reported by the time onClose arrives.
    EXPECT_EQ(seen.ErrorCount(), 1u);
    EXPECT_FALSE(client.IsOpen());
    EXPECT_FALSE(client.Send("42[\"late\"]"));
    // A client serves for one connection; once that has ended, neither Send nor Connect works
    // again.
    EXPECT_FALSE(client.Connect());
}

TEST(WebSocketClient, SendsFromManyThreadsArriveWholeAndInEachThreadsOrder) {
    SocketTestServer server;
    ASSERT_TRUE(server.running());
    Seen seen;
    WebSocketClient client(server.Url(), seen.Callbacks());
    ASSERT_TRUE(client.Connect());
    constexpr int kThreads = 4, kEach = 150;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([&client, t] {
            // The text carries the sender's digit and a running number, which is what the check
            // below needs to tell the threads apart and follow their order.
            for (int i = 0; i < kEach; ++i) client.Send("42[\"t" + std::to_string(t) + "\",{\"i\":" + std::to_string(i) + "}]");
        });
    for (auto& s : senders) s.join();
    Json log;
    // The log is copied out of the predicate, so the checks below look at the very snapshot that
    // held all 4 * 150 = 600 messages.
    ASSERT_TRUE(server.WaitForLog([&](const Json& l) {
        log = l;
        return SocketTestServer::Received(l).size() >= kThreads * kEach;
    }));
    // next[t] is the number expected from thread t. Threads may interleave freely, but a lost,
    // repeated, torn or reordered text differs from the one built here.
    std::vector<int> next(kThreads, 0);
    for (const std::string& text : SocketTestServer::Received(log)) {
        // In 42["t3", index 5 is the digit after the t. This reads one digit only, so kThreads
        // must not go above 10.
        int t = text[5] - '0';
        ASSERT_EQ(text, "42[\"t" + std::to_string(t) + "\",{\"i\":" + std::to_string(next[size_t(t)]) + "}]");
        ++next[size_t(t)];
    }
}

TEST(WebSocketClient, CloseSendsTheQueuedFramesThenACloseFrame) {
    SocketTestServer server;
    ASSERT_TRUE(server.running());
    Seen seen;
    WebSocketClient client(server.Url(), seen.Callbacks());
    ASSERT_TRUE(client.Connect());
    client.Send(R"(42["a"])");
    client.Send(R"(42["b"])");
    // Called straight after the sends, so frames may still be queued; both must go out before the
    // close frame.
    client.Close();
    ASSERT_TRUE(seen.WaitFor([&] { return seen.closes == 1; }));
    Json log;
    // The client's onClose does not prove that the server has logged the end, so the log is polled
    // until its "close" event appears. By then the two texts must be in it.
    ASSERT_TRUE(server.WaitForLog([&](const Json& l) {
        log = l;
        for (const auto& e : l["log"])
            if (e.value("event", "") == "close") return true;
        return false;
    }));
    auto received = SocketTestServer::Received(log);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], R"(42["a"])");
    EXPECT_EQ(received[1], R"(42["b"])");
    EXPECT_EQ(seen.ErrorCount(), 0u);
}

TEST(WebSocketClient, AServerThatClosesNormallyEndsTheConnectionWithoutAnError) {
    SocketTestServer server;
    ASSERT_TRUE(server.running());
    Seen seen;
    WebSocketClient client(server.Url(), seen.Callbacks());
    ASSERT_TRUE(client.Connect());
    server.Command({{"cmd", "close"}});  // a close frame from the server
    ASSERT_TRUE(seen.WaitFor([&] { return seen.closes == 1; }));
    // Unlike a dropped connection, which reports an error before it closes, a close frame leads to
    // onClose alone.
    EXPECT_EQ(seen.ErrorCount(), 0u);
    EXPECT_FALSE(client.IsOpen());
}

TEST(WebSocketClient, CloseInterruptsAConnectToAServerThatNeverAnswers) {
    SocketTestServer server;
    ASSERT_TRUE(server.running());
    // With -1 the server takes the connection but leaves the handshake unanswered, which holds
    // Connect in the middle of its work.
    server.Command({{"cmd", "handshakeDelay"}, {"ms", -1}});
    Seen seen;
    WebSocketOptions options;
    // The time-out is far above the 1 s allowed below, so a quick return can only come from Close.
    options.connectTimeoutSeconds = 60;
    WebSocketClient client(server.Url(), seen.Callbacks(), options);
    bool result = true;
    std::thread connecting([&] { result = client.Connect(); });
    // Close must meet a Connect already under way, so the test first waits until the server has
    // logged the attempt.
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return !log["attempts"].empty(); }));
    auto start = std::chrono::steady_clock::now();
    client.Close();
    // The join also makes result readable here, as it is a plain bool written by the other thread.
    connecting.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(result);
    EXPECT_EQ(seen.opens, 0);
    // Close is final even for a client that never opened.
    EXPECT_FALSE(client.Connect());
}

TEST(WebSocketClient, ConnectGivesUpAfterItsTimeOut) {
    SocketTestServer server;
    ASSERT_TRUE(server.running());
    server.Command({{"cmd", "handshakeDelay"}, {"ms", -1}});
    Seen seen;
    WebSocketOptions options;
    options.connectTimeoutSeconds = 0.3f;
    WebSocketClient client(server.Url(), seen.Callbacks(), options);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.Connect());
    // The bound is ten times the 0.3 s time-out, which leaves room for a slow machine yet still
    // fails if the option is ignored.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(seen.ErrorCount(), 1u);
}

TEST(WebSocketClientTls, VerifiesTheCertificateAgainstTheGivenCaAndTheHostName) {
    auto dir = FreshDir("overlane-wss");
    SocketTestServer server({dir.string(), ""});
    ASSERT_TRUE(server.running());
    ASSERT_EQ(server.Url().substr(0, 6), "wss://");

    struct Case {
        std::string ca;  // empty: the system's certificates only
        bool opens;
    };
    // Only the CA that signed the server's certificate may open the connection. An unrelated CA
    // must fail, and so must the system's own list, which does not hold the test CA.
    const Case cases[] = {{(dir / "ca.pem").string(), true}, {(dir / "other-ca.pem").string(), false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ca);
        Seen seen;
        WebSocketOptions options;
        options.extraCaFile = c.ca;
        WebSocketClient client(server.Url(), seen.Callbacks(), options);
        // One server takes the three clients in turn. Its log spans all the cases, and the count
        // of 1 below holds because only the first case gets as far as sending.
        ASSERT_EQ(client.Connect(), c.opens);
        if (!c.opens) {
            EXPECT_EQ(seen.ErrorCount(), 1u);
            continue;
        }
        ASSERT_TRUE(seen.WaitFor([&] { return !seen.messages.empty(); }));
        EXPECT_EQ(seen.messages[0][0], '0');
        client.Send(R"(42["overTls"])");
        EXPECT_TRUE(server.WaitForLog([](const Json& log) { return CountReceived(log, R"(42["overTls"])") == 1; }));
    }
    std::filesystem::remove_all(dir);
}

TEST(WebSocketClientTls, RefusesACertificateForAnotherName) {
    auto dir = FreshDir("overlane-wss-name");
    SocketTestServer server({dir.string(), "game.example.invalid"});
    ASSERT_TRUE(server.running());
    Seen seen;
    WebSocketOptions options;
    options.extraCaFile = (dir / "ca.pem").string();
    WebSocketClient client(server.Url(), seen.Callbacks(), options);
    EXPECT_FALSE(client.Connect());
    EXPECT_EQ(seen.opens, 0);
    // An unreadable CA file is a failure, not a silent fallback.
    WebSocketOptions missing;
    missing.extraCaFile = (dir / "absent.pem").string();
    WebSocketClient other(server.Url(), seen.Callbacks(), missing);
    EXPECT_FALSE(other.Connect());
    std::filesystem::remove_all(dir);
}
