#pragma once
#include <string>

namespace rg {

// How the bot keeps its abilities. Thrifty: one of each (medkits and shields to three just after a
// loss), pressed as the moment comes. Stocker: stock in proportion to its coins, up to what one
// level can use, and pressed more freely: a medkit once hurt, a shield when hits come heavy or the
// bar is low under fire.
enum class BotHabit { Thrifty, Stocker };

// "thrifty" or "stocker"; false for anything else.
bool habitNamed(const std::string& name, BotHabit& habit);
const char* habitName(BotHabit habit);

}  // namespace rg
