// The usage-statistics uploader ("CEIP/CEIP.exe" on Windows):
//   ceip-uploader <data folder> <submit URL>
// POSTs every non-empty ".ceip" file of the folder to the URL and removes
// each one the server accepted (a 2xx answer). Empty files are removed;
// the rest stay for the next run. One uploader works on a folder at a time.
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Drops the server's answer, which curl would otherwise print to standard output. Returning less
// than the full size would make curl abort the transfer.
size_t discard(char *, size_t size, size_t count, void *) { return size * count; }

// True only for a finished transfer with a 2xx status. Redirects are not followed, so a 302 counts
// as a failure and the file stays.
bool post(const std::string &url, const std::string &body)
{
    CURL *curl = curl_easy_init();
    if (!curl)
        return false;
    curl_slist *headers = curl_slist_append(nullptr, "Content-Type: application/octet-stream");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl keeps this pointer without copying the data, so body must live until curl_easy_perform
    // returns. The explicit size below lets the body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The handle refers to this list during the transfer, so it is freed only afterwards.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return rc == CURLE_OK && status >= 200 && status < 300;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s <data folder> <submit URL>\n", argv[0]);
        return 2;
    }
    const fs::path folder = fs::u8path(argv[1]);
    const std::string url = argv[2];
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return 1;

    const std::string lockPath = (folder / ".upload.lock").string();
    // flock waits until another uploader on the same folder lets go. The lock file itself stays
    // behind; closing the descriptor at the end releases the lock.
    const int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0 || flock(lockFd, LOCK_EX) != 0)
        return 1;

    // The names are collected before any file is removed, so the directory does not change under
    // its own iteration.
    std::vector<fs::path> files;
    for (const auto &entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".ceip")
            files.push_back(entry.path());

    curl_global_init(CURL_GLOBAL_DEFAULT);
    int failed = 0;
    for (const fs::path &file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            continue;
        const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        if (body.empty()) {
            fs::remove(file, ec);
            continue;
        }
        // A failed post does not stop the loop: the remaining files are still tried, and one
        // failure is enough for exit code 1.
        if (post(url, body))
            fs::remove(file, ec);
        else
            ++failed;
    }
    curl_global_cleanup();
    close(lockFd);
    return failed ? 1 : 0;
}
