// One benchmark record: the tab-separated line each row prints, on both hosts.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace vorlane::bench {

struct Record {
    std::string host;    // "native", "wine-i686", "wine-x86_64"
    std::string row;     // the row's name
    int cpus = 0;        // the processors of the affinity mask the row ran under
    std::size_t bytes = 0;
    double seconds = 0;
    std::size_t peak = 0;  // peak memory of the process in bytes; 0 when not measured
    std::string status = "ok";
    std::string note;

    void Fail(const std::string& why)
    {
        if (status == "ok")
            status = "FAILED: " + why;
    }

    int Print() const
    {
        std::printf("%s\t%s\t%d\t%zu\t%.6f\t%zu\t%s\t%s\n", host.c_str(), row.c_str(), cpus, bytes, seconds, peak,
                    status.c_str(), note.c_str());
        std::fflush(stdout);
        return status == "ok" ? 0 : 1;
    }
};

}  // namespace vorlane::bench
