/*
 * Runs the Http client against a local test server and checks how requests end: success, HTTP
 * error, timeout or network error. Get and PostForm return a shared request at once, and answers
 * are delivered while Pump runs, so the tests pump until IsDone and then read result(). CancelAll
 * and the client's destructor also end requests, but without callbacks. Most tests take a new
 * server and client from HttpTest; the shutdown and TLS tests build their own because they depend
 * on lifetime or certificates.
 */
#include "engine/net/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/alloc_counter.h"
#include "test_server.h"

using namespace engine;
using Kind = HttpResult::Kind;

namespace {

// Pumps like the frame loop until the request is done; the limit only stops a hung test.
bool PumpUntilDone(Http& http, const HttpRequest& request) {
    // Thirty seconds is well above the limit of 10 that most requests carry, so a request's own
    // timeout should end it first.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!request.IsDone() && std::chrono::steady_clock::now() < limit) {
        http.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The state is read again after the loop, so a request that finishes in the very last pump
    // still counts as done.
    return request.IsDone();
}

// Keeps pumping after the interesting moment, so that a late or repeated callback has a chance to
// show itself.
void PumpFor(Http& http, int frames) {
    for (int i = 0; i < frames; ++i) {
        http.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Port 0, left by the zeroed address, makes the system choose a free port, and getsockname tells
// which. After the close nobody listens there, so connecting to it is refused.
int UnusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// mkdtemp writes the chosen name over the X characters, so it needs a writable string. The caller
// removes the directory.
std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "overlane-http-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// Members are destroyed in reverse order, so the client goes before the server it may still be
// talking to. A failed assertion in SetUp keeps the test body from running.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(server.port(), 0) << "test server did not start"; }
    TestServer server;
    Http http;
};

}  // namespace

TEST_F(HttpTest, GetDeliversBodyInPumpOnTheMainThread) {
    auto request = http.Get(server.Url("/ok"), 10);
    // Nothing may be delivered before the first Pump, however quickly the server answers.
    EXPECT_FALSE(request->IsDone());
    int calls = 0;
    std::thread::id callbackThread;
    request->SetOnDone([&](const HttpResult& r) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_EQ(r.body, "ok");
    });
    ASSERT_TRUE(PumpUntilDone(http, *request));
    EXPECT_EQ(request->result().kind, Kind::Success);
    EXPECT_EQ(request->result().status, 200);
    EXPECT_EQ(request->result().body, "ok");
    // The callback must run exactly once, so a few more pumps follow before the count is checked.
    PumpFor(http, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

TEST_F(HttpTest, StatusCodesMapToSuccessOrHttpErrorKeepingTheBody) {
    struct Case { int code; Kind kind; const char* body; };
    const Case cases[] = {
        {200, Kind::Success, "status 200"},   {201, Kind::Success, "status 201"},
        {204, Kind::Success, ""},             {299, Kind::Success, "status 299"},
        {400, Kind::HttpError, "status 400"}, {404, Kind::HttpError, "status 404"},
        {500, Kind::HttpError, "status 500"}, {503, Kind::HttpError, "status 503"},
    };
    // All in flight at once: each result must reach its own request.
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (const Case& c : cases) requests.push_back(http.Get(server.Url("/status/" + std::to_string(c.code)), 10));
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].code);
        // Pumping for one request moves the others forward too, so later turns of this loop may
        // find theirs already done.
        ASSERT_TRUE(PumpUntilDone(http, *requests[i]));
        EXPECT_EQ(requests[i]->result().kind, cases[i].kind);
        EXPECT_EQ(requests[i]->result().status, cases[i].code);
        EXPECT_EQ(requests[i]->result().body, cases[i].body);
    }
}

TEST_F(HttpTest, SlowAnswerEndsAsTimeout) {
    auto request = http.Get(server.Url("/slow/5"), 0.3f);
    ASSERT_TRUE(PumpUntilDone(http, *request));
    // A timeout has a kind of its own, apart from NetworkError, and still carries an error text.
    EXPECT_EQ(request->result().kind, Kind::Timeout);
    EXPECT_FALSE(request->result().error.empty());
}

TEST_F(HttpTest, PostFormEncodesFieldsInOrder) {
    struct Case { FormFields fields; const char* wire; };
    // Letters, digits and the four marks in the "safe" row stay as they are; other bytes become a
    // percent sign and two upper-case hex digits. A space becomes %20, not a plus, and a two-byte
    // UTF-8 letter becomes two escapes. Empty names and values keep their equals sign, and no
    // fields give an empty body.
    const Case cases[] = {
        {{{"data", "{\"a\":1}"}}, "data=%7B%22a%22%3A1%7D"},
        {{{"z", "1"}, {"a", "2"}, {"m", "3"}}, "z=1&a=2&m=3"},
        {{{"a&b", "c=d"}, {"sp ace", "x y"}}, "a%26b=c%3Dd&sp%20ace=x%20y"},
        {{{"name", "J\xC3\xBCrgen \xE6\x97\xA5"}}, "name=J%C3%BCrgen%20%E6%97%A5"},
        {{{"safe", "AZaz09-._~"}, {"plus", "+%/?#"}}, "safe=AZaz09-._~&plus=%2B%25%2F%3F%23"},
        {{{"empty", ""}, {"", "v"}}, "empty=&=v"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wire);
        EXPECT_EQ(Http::EncodeForm(c.fields), c.wire);
        // The echoed body shows that what reaches the server is the same text that EncodeForm
        // returned.
        auto request = http.PostForm(server.Url("/echo"), c.fields, 10);
        ASSERT_TRUE(PumpUntilDone(http, *request));
        EXPECT_EQ(request->result().kind, Kind::Success);
        EXPECT_EQ(request->result().body, c.wire);
    }
}

TEST_F(HttpTest, UnreachableOrForbiddenTargetsAreNetworkErrors) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/ok";
    // The ftp address uses the port of the running server, so a missing listener cannot explain
    // that failure. The last address starts as plain HTTP and is redirected to a file, so the
    // limit on schemes must also hold for redirect targets.
    const std::string urls[] = {
        refused,
        "file:///etc/hostname",
        "ftp://127.0.0.1:" + std::to_string(server.port()) + "/ok",
        server.Url("/redirect?to=file:///etc/hostname"),
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        auto request = http.Get(url, 10);
        ASSERT_TRUE(PumpUntilDone(http, *request));
        EXPECT_EQ(request->result().kind, Kind::NetworkError);
        EXPECT_FALSE(request->result().error.empty());
    }
}

TEST_F(HttpTest, FollowsRedirectsBetweenHttpAddresses) {
    auto request = http.Get(server.Url("/redirect?to=" + server.Url("/ok")), 10);
    ASSERT_TRUE(PumpUntilDone(http, *request));
    EXPECT_EQ(request->result().kind, Kind::Success);
    EXPECT_EQ(request->result().body, "ok");
}

TEST_F(HttpTest, CancelAllEndsRequestsWithoutCallbacksAndLaterRequestsStillRun) {
    int calls = 0;
    auto slow = http.Get(server.Url("/slow/5"), 10);
    auto fast = http.Get(server.Url("/ok"), 10);
    slow->SetOnDone([&](const HttpResult&) { ++calls; });
    fast->SetOnDone([&](const HttpResult&) { ++calls; });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let /ok finish unseen
    // No Pump has run since the requests were made, so even an answer that has already arrived is
    // undelivered. Cancelling must win over it.
    http.CancelAll();
    for (auto& r : {slow, fast}) {
        EXPECT_TRUE(r->IsDone());
        EXPECT_EQ(r->result().kind, Kind::NetworkError);
        EXPECT_EQ(r->result().error, "cancelled");
    }
    auto after = http.Get(server.Url("/ok"), 10);
    ASSERT_TRUE(PumpUntilDone(http, *after));
    EXPECT_EQ(after->result().kind, Kind::Success);
    // More pumping shows that a late answer neither calls back nor replaces the "cancelled"
    // result.
    PumpFor(http, 5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(fast->result().error, "cancelled");
}

TEST_F(HttpTest, CallbackMayStartTheNextRequest) {
    std::shared_ptr<HttpRequest> second;
    auto first = http.Get(server.Url("/ok"), 10);
    // The callback runs inside Pump, so the client must accept a new request while it is still
    // delivering results.
    first->SetOnDone([&](const HttpResult&) { second = http.PostForm(server.Url("/echo"), {{"k", "v"}}, 10); });
    ASSERT_TRUE(PumpUntilDone(http, *first));
    ASSERT_TRUE(second);
    ASSERT_TRUE(PumpUntilDone(http, *second));
    EXPECT_EQ(second->result().body, "k=v");
}

TEST_F(HttpTest, IdlePumpAllocatesNothing) {
    auto request = http.Get(server.Url("/ok"), 10);
    // A completed request comes first, so the count covers a client that has been used and is idle
    // again. A hundred pumps must then allocate nothing.
    ASSERT_TRUE(PumpUntilDone(http, *request));
    const size_t before = test_support::AllocationCount();
    for (int i = 0; i < 100; ++i) http.Pump();
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
}

TEST(HttpShutdown, EndsPendingRequestsAndRunsNoCallback) {
    TestServer server;
    ASSERT_GT(server.port(), 0);
    int calls = 0;
    std::shared_ptr<HttpRequest> request;
    {
        // The inner scope destroys the client while the slow request is still running. The shared
        // pointer outside keeps the request readable, and the server outlives the client.
        Http http;
        request = http.Get(server.Url("/slow/5"), 10);
        request->SetOnDone([&](const HttpResult&) { ++calls; });
        PumpFor(http, 5);
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->result().kind, Kind::NetworkError);
    EXPECT_EQ(calls, 0);
}

TEST(HttpTls, CertificateAndHostNameAreVerified) {
    const std::filesystem::path dir = MakeTempDir();
    // The directory is empty until the server is built with it, and the certificate is read from
    // there later, so the server must come first.
    TestServer server(dir.string());
    ASSERT_GT(server.port(), 0);
    const std::string port = std::to_string(server.port());
    const std::string ca = (dir / "cert.pem").string();

    struct Case { const char* name; bool trustTestCa; std::string host; Kind kind; };
    // Neighbouring rows differ in one thing: the first two in whether the issuer is trusted, the
    // last two in the host name. The same server and certificate must therefore fail, pass and
    // fail again.
    const Case cases[] = {
        {"unknown issuer", false, "localhost", Kind::NetworkError},
        {"trusted issuer", true, "localhost", Kind::Success},
        {"name mismatch", true, "127.0.0.1", Kind::NetworkError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new client for each row keeps the extra certificate of one row from being trusted in
        // the next.
        Http http;
        if (c.trustTestCa) {
            ASSERT_TRUE(http.SetExtraCaFile(ca));
        }
        auto request = http.Get("https://" + c.host + ":" + port + "/ok", 10);
        ASSERT_TRUE(PumpUntilDone(http, *request));
        EXPECT_EQ(request->result().kind, c.kind) << request->result().error;
        if (c.kind == Kind::Success) {
            EXPECT_EQ(request->result().body, "ok");
        }
    }
    Http http;
    EXPECT_FALSE(http.SetExtraCaFile((dir / "missing.pem").string()));
    std::filesystem::remove_all(dir);
}
