// The level's widgets by name: the HUD, the pause menu and the end panels.
// Written by tools/make_level_content.py; edit the script, not this file.
#pragma once
#include "game/data/Widgets.hpp"

// clang-format off
namespace rg::widgets {

// GamePlay: the HUD.
namespace level {
// A HUD constant holds the widget's full path in the GamePlay scene, its parts joined by slashes.
// The same text stands again as a row of levelWidgets at the end, so a renamed widget needs both
// changed: with only the constant changed, the table would still list the old path.
inline constexpr const char* healthBar = "Canvas/HealthBar";
inline constexpr const char* accelerate = "Canvas/Accelerate";
inline constexpr const char* brake = "Canvas/Brake";
inline constexpr const char* fire = "Canvas/Fire";
inline constexpr const char* enemyIndicator = "Canvas/EnemyIndicator";
inline constexpr const char* reloadIndicator = "Canvas/ReloadIndicator";
// One path serves both languages, as for the rest of the HUD; only the pause menu and the end
// panels come as English and Persian pairs.
inline constexpr const char* tutorial = "Canvas/Tutorial";
// Sits directly under Canvas, outside both pause roots, so this path stays the same in either
// language while the menu's paths do not.
inline constexpr const char* pauseButton = "Canvas/PauseButton";
inline constexpr const char* dynamiteButton = "Canvas/DynamiteButton";
inline constexpr const char* flashBangButton = "Canvas/FlashBangButton";
inline constexpr const char* turretButton = "Canvas/TurretButton";
inline constexpr const char* nitroButton = "Canvas/NitroButton";
inline constexpr const char* shieldButton = "Canvas/ShieldButton";
// The last of the HUD's 14 paths, which fill the first 14 rows of levelWidgets in this same order.
inline constexpr const char* medkitButton = "Canvas/MedkitButton";
}  // namespace level

// The pause menu, English then Persian (pause[persian]).
struct PauseWidgets {
    // Top of one language's subtree: the other paths of the struct all begin with this one, so the
    // two languages share no widget below Canvas.
    const char* root;
    // One step below the root and the parent of the three entries that follow.
    const char* panel;
    // Member names join the path's parts below the root: Panel/Continue becomes panelContinue.
    const char* panelContinue;
    const char* panelRestart;
    const char* panelExit;
};
// Index 0 is English and 1 Persian, so a flag that is true for Persian can pick the entry:
// pause[true].panelExit is "Canvas/PausePersian/Panel/Exit". The initialisers name their members
// and must keep the order of the declaration; a member left out would be a null pointer.
inline constexpr PauseWidgets pause[2] = {
    {
        .root = "Canvas/PauseEnglish",
        .panel = "Canvas/PauseEnglish/Panel",
        .panelContinue = "Canvas/PauseEnglish/Panel/Continue",
        .panelRestart = "Canvas/PauseEnglish/Panel/Restart",
        .panelExit = "Canvas/PauseEnglish/Panel/Exit",
    },
    {
        .root = "Canvas/PausePersian",
        .panel = "Canvas/PausePersian/Panel",
        .panelContinue = "Canvas/PausePersian/Panel/Continue",
        .panelRestart = "Canvas/PausePersian/Panel/Restart",
        .panelExit = "Canvas/PausePersian/Panel/Exit",
    },
};

// The victory panel, English then Persian.
struct VictoryWidgets {
    // Differs from the defeat panel's root in both languages, so the two end panels are separate
    // subtrees even where their members have the same names.
    const char* root;
    const char* panel;
    const char* panelTitle;
    // DefeatWidgets has a member of this name too, but with a path below its own root. The structs
    // are unrelated types, so code serving both panels has to take the path from the one that is
    // shown.
    const char* panelDoubleCoins;
    const char* panelCoinsValue;
    // The counterpart in DefeatWidgets is panelRetry; the last part of the path differs as well,
    // Replay here and Retry there.
    const char* panelReplay;
    const char* panelLevels;
    // Only the victory panel has this entry. The pause menu's panelContinue is a different widget
    // below a different root.
    const char* panelContinue;
};
// Same indexing as pause: victory[0].panelTitle is "Canvas/VictoryEnglish/Panel/Title". Each
// language has eight paths, which makes 16 rows of levelWidgets; a new member needs a value in
// both entries and two more rows there.
inline constexpr VictoryWidgets victory[2] = {
    {
        .root = "Canvas/VictoryEnglish",
        .panel = "Canvas/VictoryEnglish/Panel",
        .panelTitle = "Canvas/VictoryEnglish/Panel/Title",
        .panelDoubleCoins = "Canvas/VictoryEnglish/Panel/DoubleCoins",
        .panelCoinsValue = "Canvas/VictoryEnglish/Panel/CoinsValue",
        .panelReplay = "Canvas/VictoryEnglish/Panel/Replay",
        .panelLevels = "Canvas/VictoryEnglish/Panel/Levels",
        .panelContinue = "Canvas/VictoryEnglish/Panel/Continue",
    },
    {
        .root = "Canvas/VictoryPersian",
        .panel = "Canvas/VictoryPersian/Panel",
        .panelTitle = "Canvas/VictoryPersian/Panel/Title",
        .panelDoubleCoins = "Canvas/VictoryPersian/Panel/DoubleCoins",
        .panelCoinsValue = "Canvas/VictoryPersian/Panel/CoinsValue",
        .panelReplay = "Canvas/VictoryPersian/Panel/Replay",
        .panelLevels = "Canvas/VictoryPersian/Panel/Levels",
        .panelContinue = "Canvas/VictoryPersian/Panel/Continue",
    },
};

// The defeat panel, English then Persian.
struct DefeatWidgets {
    // Declared first, as in the other two structs, and the entries of defeat follow the
    // declaration order.
    const char* root;
    const char* panel;
    const char* panelTitle;
    const char* panelDoubleCoins;
    const char* panelCoinsValue;
    const char* panelRetry;
    const char* panelLevels;
    // Lies one level deeper than the other entries, at Panel/Reason/Destroyed. The Reason parent
    // has no member and no row of its own in levelWidgets; it appears only inside the paths of its
    // two children.
    const char* panelReasonDestroyed;
    // Sibling of the entry above, with a path of its own, so each reason can be looked up
    // separately.
    const char* panelReasonEscaped;
};
// Nine paths for each language, the last 18 rows of levelWidgets. defeat[1].panelReasonEscaped is
// "Canvas/DefeatPersian/Panel/Reason/Escaped".
inline constexpr DefeatWidgets defeat[2] = {
    {
        .root = "Canvas/DefeatEnglish",
        .panel = "Canvas/DefeatEnglish/Panel",
        .panelTitle = "Canvas/DefeatEnglish/Panel/Title",
        .panelDoubleCoins = "Canvas/DefeatEnglish/Panel/DoubleCoins",
        .panelCoinsValue = "Canvas/DefeatEnglish/Panel/CoinsValue",
        .panelRetry = "Canvas/DefeatEnglish/Panel/Retry",
        .panelLevels = "Canvas/DefeatEnglish/Panel/Levels",
        .panelReasonDestroyed = "Canvas/DefeatEnglish/Panel/Reason/Destroyed",
        .panelReasonEscaped = "Canvas/DefeatEnglish/Panel/Reason/Escaped",
    },
    {
        .root = "Canvas/DefeatPersian",
        .panel = "Canvas/DefeatPersian/Panel",
        .panelTitle = "Canvas/DefeatPersian/Panel/Title",
        .panelDoubleCoins = "Canvas/DefeatPersian/Panel/DoubleCoins",
        .panelCoinsValue = "Canvas/DefeatPersian/Panel/CoinsValue",
        .panelRetry = "Canvas/DefeatPersian/Panel/Retry",
        .panelLevels = "Canvas/DefeatPersian/Panel/Levels",
        .panelReasonDestroyed = "Canvas/DefeatPersian/Panel/Reason/Destroyed",
        .panelReasonEscaped = "Canvas/DefeatPersian/Panel/Reason/Escaped",
    },
};

// Every path above with its scene, for the check that the content holds each.
inline constexpr WidgetPath levelWidgets[] = {
    {"GamePlay", "Canvas/HealthBar"},
    {"GamePlay", "Canvas/Accelerate"},
    {"GamePlay", "Canvas/Brake"},
    {"GamePlay", "Canvas/Fire"},
    {"GamePlay", "Canvas/EnemyIndicator"},
    {"GamePlay", "Canvas/ReloadIndicator"},
    {"GamePlay", "Canvas/Tutorial"},
    {"GamePlay", "Canvas/PauseButton"},
    {"GamePlay", "Canvas/DynamiteButton"},
    {"GamePlay", "Canvas/FlashBangButton"},
    {"GamePlay", "Canvas/TurretButton"},
    {"GamePlay", "Canvas/NitroButton"},
    {"GamePlay", "Canvas/ShieldButton"},
    {"GamePlay", "Canvas/MedkitButton"},
    {"GamePlay", "Canvas/PauseEnglish"},
    {"GamePlay", "Canvas/PauseEnglish/Panel"},
    {"GamePlay", "Canvas/PauseEnglish/Panel/Continue"},
    {"GamePlay", "Canvas/PauseEnglish/Panel/Restart"},
    {"GamePlay", "Canvas/PauseEnglish/Panel/Exit"},
    {"GamePlay", "Canvas/PausePersian"},
    {"GamePlay", "Canvas/PausePersian/Panel"},
    {"GamePlay", "Canvas/PausePersian/Panel/Continue"},
    {"GamePlay", "Canvas/PausePersian/Panel/Restart"},
    {"GamePlay", "Canvas/PausePersian/Panel/Exit"},
    {"GamePlay", "Canvas/VictoryEnglish"},
    {"GamePlay", "Canvas/VictoryEnglish/Panel"},
    {"GamePlay", "Canvas/VictoryEnglish/Panel/Title"},
    {"GamePlay", "Canvas/VictoryEnglish/Panel/DoubleCoins"},
    {"GamePlay", "Canvas/VictoryEnglish/Panel/CoinsValue"},
    {"GamePlay", "Canvas/VictoryEnglish/Panel/Replay"},
    {"GamePlay", "Canvas/VictoryEnglish/Panel/Levels"},
    {"GamePlay", "Canvas/VictoryEnglish/Panel/Continue"},
    {"GamePlay", "Canvas/VictoryPersian"},
    {"GamePlay", "Canvas/VictoryPersian/Panel"},
    {"GamePlay", "Canvas/VictoryPersian/Panel/Title"},
    {"GamePlay", "Canvas/VictoryPersian/Panel/DoubleCoins"},
    {"GamePlay", "Canvas/VictoryPersian/Panel/CoinsValue"},
    {"GamePlay", "Canvas/VictoryPersian/Panel/Replay"},
    {"GamePlay", "Canvas/VictoryPersian/Panel/Levels"},
    {"GamePlay", "Canvas/VictoryPersian/Panel/Continue"},
    {"GamePlay", "Canvas/DefeatEnglish"},
    {"GamePlay", "Canvas/DefeatEnglish/Panel"},
    {"GamePlay", "Canvas/DefeatEnglish/Panel/Title"},
    {"GamePlay", "Canvas/DefeatEnglish/Panel/DoubleCoins"},
    {"GamePlay", "Canvas/DefeatEnglish/Panel/CoinsValue"},
    {"GamePlay", "Canvas/DefeatEnglish/Panel/Retry"},
    {"GamePlay", "Canvas/DefeatEnglish/Panel/Levels"},
    {"GamePlay", "Canvas/DefeatEnglish/Panel/Reason/Destroyed"},
    {"GamePlay", "Canvas/DefeatEnglish/Panel/Reason/Escaped"},
    {"GamePlay", "Canvas/DefeatPersian"},
    {"GamePlay", "Canvas/DefeatPersian/Panel"},
    {"GamePlay", "Canvas/DefeatPersian/Panel/Title"},
    {"GamePlay", "Canvas/DefeatPersian/Panel/DoubleCoins"},
    {"GamePlay", "Canvas/DefeatPersian/Panel/CoinsValue"},
    {"GamePlay", "Canvas/DefeatPersian/Panel/Retry"},
    {"GamePlay", "Canvas/DefeatPersian/Panel/Levels"},
    {"GamePlay", "Canvas/DefeatPersian/Panel/Reason/Destroyed"},
    {"GamePlay", "Canvas/DefeatPersian/Panel/Reason/Escaped"},
};

}  // namespace rg::widgets
// clang-format on
