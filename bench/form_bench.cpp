// The entry form on a book of 200,000 rows: the backup grid's navigator and the whole-book refresh (opening the form
// is measured by size with the entries).
#include "bench/entry_program.h"
#include "entry/dbnavigator.h"
#include "entry/tfminput.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

using bench::EntryProgram;
using entry::DBNavigator;

// One click of the backup grid's navigator, First and Last in turn: each goes across the whole book.
void BM_BackupGrid_NavigatorClick(benchmark::State& state)
{
    EntryProgram& p = EntryProgram::shared(bench::kBookRows);
    entry::Tfminput& f = p.open();
    p.settle();
    f.grids().gridPages->setCurrentWidget(f.grids().TabSheet2);
    bool first = true;
    for (auto _ : state) {
        f.grids().DBNavigator2->button(first ? DBNavigator::First : DBNavigator::Last)->click();
        first = !first;
    }
    if (f.grids().DBGrid2->currentIndex().row() < 0)
        state.SkipWithError("the backup grid has no current row");
}

// Showing the backup grid's tab: the grid is read again at its last row.
void BM_BackupGrid_Show(benchmark::State& state)
{
    EntryProgram& p = EntryProgram::shared(bench::kBookRows);
    entry::Tfminput& f = p.open();
    p.settle();
    for (auto _ : state)
        f.grids().TabSheet2Show();
}

// The refresh after a whole-book change: the grid and every total.
void BM_EntryForm_RefreshEntryTotals(benchmark::State& state)
{
    EntryProgram& p = EntryProgram::shared(bench::kBookRows);
    entry::Tfminput& f = p.open();
    p.settle();
    for (auto _ : state)
        f.RefreshEntryTotals();
}

} // namespace

BENCHMARK(BM_BackupGrid_NavigatorClick)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_BackupGrid_Show)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_EntryForm_RefreshEntryTotals)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
