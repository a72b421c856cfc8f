#pragma once
#include <string>
#include <vector>

namespace app {

// A subcommand of roadgun ("roadgun saves dump", "roadgun net-check"): gets the arguments after its
// name and returns the process exit code.
using CommandFn = int (*)(const std::vector<std::string>& args);

struct CommandInfo {
    const char* name;
    const char* usage;  // one line for --help
    CommandFn run;
};

void registerCommand(const CommandInfo& info);
const CommandInfo* findCommand(const std::string& name);
std::vector<CommandInfo> allCommands();

struct CommandRegistrar {
    explicit CommandRegistrar(const CommandInfo& info) { registerCommand(info); }
};

}  // namespace app

// In the command's .cpp: APP_COMMAND("saves", "saves init|dump|set ...", runSaves);
#define APP_COMMAND(name, usage, fn)                       \
    static const ::app::CommandRegistrar appCommand_##fn { \
        { name, usage, fn }                                \
    }
