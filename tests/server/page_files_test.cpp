// The page beetle-server serves itself: which paths reach a file (none outside the folder, no
// hidden ones, no link leading out), the precompressed copies by Accept-Encoding, 304 on a
// matching ETag; then the real process with --web, and over TLS with --cert/--key.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>

#include "platform/store/temp_folder.h"
#include "server/page_files.h"
#include "server/server_process.h"

namespace {

using server::AcceptedEncodings;
using server::PageFiles;
using testing_support::ServerProcess;
using testing_support::TempFolder;

struct PageFolder {
    PageFolder() {
        std::filesystem::create_directories(page / "sub");
        page.Write("index.html", "<p>page</p>");
        page.Write("beetle.js", "let a = 1;");
        // The copies hold plain marker text, not real Brotli or gzip data, so a body tells at once
        // which file was picked and whether anything touched its bytes.
        page.Write("beetle.js.br", "BR-BYTES");
        page.Write("beetle.js.gz", "GZ-BYTES");
        // The length is given because the content starts with a zero byte: built from the literal
        // alone, the string would end there and be empty.
        page.Write("beetle.wasm", std::string("\0asm", 4));
        page.Write("sub/index.html", "<p>sub</p>");
        page.Write(".env", "secret");
        outside.Write("secret.txt", "outside");
        // The link has an ordinary name inside the folder, so the text of its path gives nothing
        // away; only following it to its target shows that it leads out.
        std::filesystem::create_symlink(outside / "secret.txt", page / "sub/link.txt");
    }
    TempFolder page;
    TempFolder outside;
};

TEST(PageFiles, ServesOnlyFilesInsideTheFolder) {
    const PageFolder folder;
    const PageFiles files(folder.page.path());
    // A null `body` or `type` means that field is not compared, as for the 404 rows, where only
    // the status matters.
    struct Case {
        const char* path;
        int status;
        const char* body;
        const char* type;
    };
    const Case cases[] = {
        {"/", 200, "<p>page</p>", "text/html; charset=utf-8"},
        {"/index.html", 200, "<p>page</p>", "text/html; charset=utf-8"},
        {"/sub/", 200, "<p>sub</p>", "text/html; charset=utf-8"},
        {"/beetle.js", 200, "let a = 1;", "text/javascript; charset=utf-8"},
        {"/beetle.wasm", 200, nullptr, "application/wasm"},
        {"/missing.js", 404, nullptr, nullptr},
        {"/sub", 404, nullptr, nullptr},  // a folder is no file
        {"/.env", 404, nullptr, nullptr},
        {"/../secret.txt", 404, nullptr, nullptr},
        {"/sub/../../secret.txt", 404, nullptr, nullptr},
        {"/sub/link.txt", 404, nullptr, nullptr},  // leads out of the folder
        {"/sub\\..\\.env", 404, nullptr, nullptr},
        {"relative.html", 404, nullptr, nullptr},
        {"", 404, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // With no accepted encodings and no known tag, a found file must come whole and raw. That
        // is why `contentEncoding` is expected empty even for beetle.js, which has both copies
        // beside it.
        const auto answer = files.Find(c.path, "", "");
        EXPECT_EQ(answer.status, c.status);
        if (c.body) {
            EXPECT_EQ(answer.body, c.body);
        }
        if (c.type) {
            EXPECT_EQ(answer.contentType, c.type);
        }
        EXPECT_TRUE(answer.contentEncoding.empty());
    }
}

TEST(PageFiles, PrecompressedCopiesFollowTheBrowsersEncodings) {
    const PageFolder folder;
    const PageFiles files(folder.page.path());
    struct Case {
        const char* accept;
        const char* encoding;
        const char* body;
    };
    // The order in the header does not decide: "gzip, deflate, br" gets the Brotli copy though
    // gzip is named first. A weight of zero, written 0 or 0.0, rules a copy out, so "br;q=0, gzip"
    // falls to gzip, while any case of the name and a weight such as 0.5 still count as accepted.
    const Case cases[] = {
        {"", "", "let a = 1;"},         {"gzip, deflate, br", "br", "BR-BYTES"},
        {"gzip", "gzip", "GZ-BYTES"},   {"br;q=0, gzip", "gzip", "GZ-BYTES"},
        {"BR;q=0.5", "br", "BR-BYTES"}, {"br;q=0.0, gzip;q=0", "", "let a = 1;"},
        {"identity", "", "let a = 1;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accept);
        const auto answer = files.Find("/beetle.js", c.accept, "");
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.contentEncoding, c.encoding);
        EXPECT_EQ(answer.body, c.body);
        // The type stays that of the script itself, whichever copy is sent; a browser needs it to
        // know what it has after decoding.
        EXPECT_EQ(answer.contentType, "text/javascript; charset=utf-8");
    }
    // No copy beside it: the file itself.
    EXPECT_EQ(files.Find("/index.html", "br", "").contentEncoding, "");
    // The parser trims spaces, keeps the order, drops the entry with weight zero and passes on the
    // unknown "x": matching names to copies is left to `Find`.
    EXPECT_EQ(AcceptedEncodings(" gzip ;q=1 , br;q=0 ,x"), (std::vector<std::string>{"gzip", "x"}));
}

TEST(PageFiles, AnUnchangedFileIsNotSentAgain) {
    const PageFolder folder;
    const PageFiles files(folder.page.path());
    const auto first = files.Find("/beetle.js", "br", "");
    // An empty tag would make the next call the same as one that knows no tag, so the test stops
    // here if there is none.
    ASSERT_FALSE(first.etag.empty());
    const auto again = files.Find("/beetle.js", "br", first.etag);
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());
    // The raw file and its copy are different bodies, so different tags.
    EXPECT_NE(files.Find("/beetle.js", "", "").etag, first.etag);
    // If both bodies shared a tag, a browser holding the Brotli copy would be told 304 when it
    // asked for the raw file.
    EXPECT_EQ(files.Find("/beetle.js", "", first.etag).status, 200);
}

TEST(PageFiles, TheServerServesThePageBesideTheApi) {
    const PageFolder folder;
    const TempFolder data;
    // The server's own data goes to a second folder, so nothing it writes can turn up among the
    // served files.
    ServerProcess server(data.path().string(), {"--web", folder.page.path().string()});
    ASSERT_GT(server.port(), 0);
    const auto page = server.Call("GET", "/");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<p>page</p>");
    // The copy goes out byte for byte: not compressed a second time on the way.
    const auto copy = server.Call("GET", "/beetle.js", "", {{"Accept-Encoding", "br"}});
    EXPECT_EQ(copy.status, 200);
    EXPECT_EQ(copy.headers.at("content-encoding"), "br");
    EXPECT_EQ(copy.body, "BR-BYTES");
    EXPECT_EQ(server.Call("GET", "/sub/link.txt").status, 404);
    // The page is served from the root, yet the API's routes must still answer, and a POST to a
    // path that GET would serve is a 404.
    EXPECT_EQ(server.Call("GET", "/healthz").status, 200);
    EXPECT_EQ(server.Call("GET", "/v1/leaderboard/top").status, 200);
    EXPECT_EQ(server.Call("POST", "/index.html").status, 404);
}

TEST(PageFiles, TheServerSpeaksTlsWithItsCertificate) {
    const TempFolder data;
    const auto cert = data / "cert.pem";
    const auto key = data / "key.pem";
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
        " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key.string() + "' -out '" + cert.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a certificate";
    ServerProcess server((data / "server").string(),
                         {"--cert", cert.string(), "--key", key.string()});
    ASSERT_GT(server.port(), 0);
    httplib::SSLClient client("127.0.0.1", server.port());
    // A self-signed certificate is its own authority, so giving the client this one file lets
    // verification pass, and only for a server that presents this certificate.
    client.set_ca_cert_path(cert.c_str());
    client.enable_server_certificate_verification(true);
    const auto answer = client.Get("/healthz");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
    // Plain HTTP on the TLS port gets no answer of the API.
    EXPECT_NE(server.Call("GET", "/healthz").status, 200);
}

TEST(PageFiles, AMismatchedCertificateOrAMissingFolderStopsTheStart) {
    const TempFolder data;
    data.Write("cert.pem", "not a certificate");
    data.Write("key.pem", "not a key");
    // Both files exist, so it is their content that stops the start. A port of 0 means the server
    // never came to listen, and `Stop` gives the exit code: 1 here, 2 for the missing page folder
    // below.
    ServerProcess bad((data / "a").string(), {"--cert", (data / "cert.pem").string(), "--key",
                                              (data / "key.pem").string()});
    EXPECT_EQ(bad.port(), 0);
    EXPECT_EQ(bad.Stop(), 1);
    ServerProcess nowhere((data / "b").string(), {"--web", (data / "none").string()});
    EXPECT_EQ(nowhere.port(), 0);
    EXPECT_EQ(nowhere.Stop(), 2);
}

}  // namespace
