#pragma once
// The submenus of "(3)แสดงยอด" that hold one item per bet kind: their items in menu order with their object names,
// the kinds' captions by lottery variant, and the names the kinds' commands are registered under.
#include "db/kinds.h"

#include <QString>
#include <optional>
#include <vector>

namespace shell {

enum class KindMenu { TotalsByNumber, TotalsByAmount, Kept, Sent, OwnLimits, OwnLimitsSent };

struct KindMenuItem {
    const char* name;                // the item's object name
    std::optional<db::BetKind> kind; // nullopt: an item of its own, its command registered by its object name
    const char* caption = nullptr;   // an item of its own: its caption
    int onlyInVariant = -1;          // shown in this lottery variant only, with that variant's caption; -1: in all
};

struct KindMenuDesign {
    KindMenu id;
    const char* name; // the submenu's object name
    const char* caption;
    const char* command;        // the stem of its kind items' command names
    bool captionsFollowVariant; // the kinds' captions change with the lottery variant
    std::vector<KindMenuItem> items;
};

const KindMenuDesign& kindMenu(KindMenu id);
// Every kind submenu, in the order of KindMenu.
const std::vector<KindMenuDesign>& kindMenus();

// The name the command of a kind's item is registered under (Tmain::setMenuCommand): the submenu's stem and the
// kind's code, "kept.h3".
QString kindCommand(KindMenu menu, db::BetKind kind);

// A kind's caption in the kind submenus; lottery variant 1 names the groups and the pair after the heads, variant 2
// the pair "x".
QString kindMenuCaption(db::BetKind kind, int lotteryVariant);

} // namespace shell
