/*
 * Creates a uniquely named folder on construction, aborting if it cannot, and deletes it on
 * destruction.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <cstdio>
#include <vector>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cardgame-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    path_ = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // Restores owner access in case a test removed it, since the contents could not be deleted
    // otherwise. The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
