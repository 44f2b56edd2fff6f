#pragma once
// The program the entry-form benchmarks drive offscreen: a program folder whose book holds a given number of rows, the
// test doubles (no box blocks, no sound plays), the main window and its entry form.
#include "bench/book.h"
#include "platform/fakes/fakes.h"
#include "shell/tmain.h"

#include <QTemporaryDir>
#include <memory>

namespace entry {
class Tfminput;
}

namespace bench {

class EntryProgram {
public:
    // The book holds rows rows; extraSql runs in the transaction that fills it.
    explicit EntryProgram(const char* extraSql = nullptr, int rows = kBookRows);
    ~EntryProgram();
    EntryProgram(const EntryProgram&) = delete;
    EntryProgram& operator=(const EntryProgram&) = delete;

    // Makes a new entry form as the login does (the one before is released) and lets it show.
    entry::Tfminput& open();
    // Lets the released form go and forgets the boxes shown.
    void settle();
    QString bookPath() const;

    QTemporaryDir dir;
    std::unique_ptr<platform::TestServices> services;
    std::unique_ptr<shell::Tmain> main;
};

} // namespace bench
