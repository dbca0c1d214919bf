#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

// A node script of tools/ as a child process, spoken to in lines on its standard input and
// output; stopped when destroyed.
class NodeProcess {
public:
    // The arguments after "node"; nothing runs when the stand-in's npm packages are missing.
    explicit NodeProcess(const std::vector<std::string>& args);
    ~NodeProcess();
    NodeProcess(const NodeProcess&) = delete;
    NodeProcess& operator=(const NodeProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool WriteLine(const std::string& line);
    // The next line of its output; false when none came within the time.
    bool ReadLine(std::string& line, int timeoutMs);

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string pending_;
};

// Where the stand-in and its peer live.
std::string StandInScript(const std::string& name);
