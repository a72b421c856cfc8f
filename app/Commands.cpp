/*
 * Keeps the subcommands in one map by name, which registrars fill and lookups read.
 */
#include "app/Commands.hpp"

#include <map>

namespace app {

namespace {
std::map<std::string, CommandInfo>& commands() {
    // Built on the first call, so static registrars in other files can run in any order.
    static std::map<std::string, CommandInfo> table;
    return table;
}
}  // namespace

void registerCommand(const CommandInfo& info) {
    commands()[info.name] = info;
}

const CommandInfo* findCommand(const std::string& name) {
    auto it = commands().find(name);
    return it == commands().end() ? nullptr : &it->second;
}

std::vector<CommandInfo> allCommands() {
    std::vector<CommandInfo> out;
    for (auto& [name, info] : commands()) out.push_back(info);
    return out;
}

}  // namespace app
