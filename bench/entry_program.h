#pragma once
// The program the entry-form benchmarks drive offscreen: a program folder whose book holds a given number of rows (its
// first-run copy already made), the test doubles (no box blocks, no sound plays), the main window and its entry form.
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
    // One program on a book of rows rows (with one entry-log row) that the benchmarks of one size share, so that a
    // million-row program is started once, not once per repetition; a request for another size replaces it.
    static EntryProgram& shared(int rows);
    // Lets the shared program go while the application object still exists.
    static void releaseShared();
    ~EntryProgram();
    EntryProgram(const EntryProgram&) = delete;
    EntryProgram& operator=(const EntryProgram&) = delete;

    // Makes a new entry form as the login does (the one before is released) and lets it show.
    entry::Tfminput& open();
    // Lets the released form go and forgets the boxes shown.
    void settle();
    QString bookPath() const;
    // Makes the main window the active window, as at the clerk's desk: focus and typed keys reach the form.
    void activate();
    // Lets Qt process what is due until nothing is left: posted events, deferred handlers and painting.
    static void processUntilIdle();

    QTemporaryDir dir;
    std::unique_ptr<platform::TestServices> services;
    std::unique_ptr<shell::Tmain> main;
};

} // namespace bench
