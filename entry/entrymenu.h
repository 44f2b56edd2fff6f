#pragma once
// The entry menu (emenu): which mode buttons and pages the entry form shows, and the Normal buttons' captions.
#include "db/connection.h"

#include <QString>
#include <array>

namespace entry {

struct EntryMenu {
    std::array<bool, 10> normalShown{}; // f1 .. f100 (F1 .. F10), with their option boxes
    bool setsShown = false, headShown = false, stockShown = false, normalPageShown = false;
    std::array<QString, 10> captions;   // F1 .. F10 of the Normal page, without their key
};

// Throws db::DbError.
EntryMenu readEntryMenu(const db::FileRef& file);

} // namespace entry
