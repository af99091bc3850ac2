// TempFolder: a test's own folder under the temporary one, removed with its files at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vorlane::test {

// Made unique (mkdtemp), so that tests run side by side, in one checkout or several, never
// write or read each other's files.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = ::testing::TempDir() + "vorlane-unit-XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
        EXPECT_FALSE(m_path.empty()) << "no temporary folder under " << ::testing::TempDir();
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The path of a file named name in the folder; nothing is written.
    std::string Path(const std::string& name) const { return m_path + "/" + name; }
    // Writes the bytes to the file named name in the folder; its path.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    std::string m_path;
};

}  // namespace vorlane::test
