// The main window's count-data methods: the fourfold grid (fourfold and paired chi-square), the
// R x C grid and the graded-data grid with their panels. Each handler reads the box texts, calls
// the pure computation and assigns the texts it returns.

#include "app/main_window.h"

#include "app/fourfold_grid.h"
#include "app/fourfold_panel.h"
#include "app/graded_grid.h"
#include "app/methods.h"
#include "app/paired_chi_square_panel.h"
#include "app/rank_sum_ridit_panel.h"
#include "app/rxc_grid.h"
#include "app/rxc_panel.h"
#include "stats/counts/count_values.h"

namespace vz {

void MainWindow::BuildCountGrids() {
    fourfold_grid_ = new FourfoldGrid(central_);
    rxc_grid_ = new RxCGrid(central_);
    graded_grid_ = new GradedGrid(central_);
    connect(fourfold_grid_, &CountGrid::cellChanged, this, &MainWindow::RecomputeFourfold);
    connect(rxc_grid_, &CountGrid::cellChanged, this, &MainWindow::RecomputeRxC);
    connect(graded_grid_, &CountGrid::cellChanged, this, &MainWindow::RecomputeRankSumRidit);
}

void MainWindow::BuildCountPanels() {
    fourfold_panel_ = new FourfoldPanel(central_);
    paired_chi_square_panel_ = new PairedChiSquarePanel(central_);
    rxc_panel_ = new RxCPanel(central_);
    rank_sum_ridit_panel_ = new RankSumRiditPanel(central_);
}

void MainWindow::ResetCountGrids() {
    // The fourfold cells and every total caption are emptied; the R x C and graded grids are then
    // recomputed on their emptied boxes, which leaves the R x C totals empty and the graded totals 0.
    fourfold_grid_->ClearEntries();
    fourfold_grid_->ClearTotals();
    rxc_grid_->ClearEntries();
    graded_grid_->ClearEntries();
    RecomputeRxC();
    RecomputeRankSumRidit();
}

void MainWindow::RecomputeFourfold() {
    const FourfoldCells cells = ReadFourfoldCells(fourfold_grid_->texts());
    fourfold_grid_->ShowTotals(ComputeFourfoldTotals(cells));
    if (current_method_ == kFourfoldChiSquare)
        fourfold_panel_->ShowCaptions(FourfoldChiSquare(cells));
    else if (current_method_ == kPairedChiSquare)
        paired_chi_square_panel_->ShowCaptions(PairedChiSquare(cells));
}

void MainWindow::RecomputeRxC() {
    const RxCCaptions captions = RxCChiSquare(ReadCountValues(rxc_grid_->texts()));
    rxc_grid_->ShowTotals(captions);
    rxc_panel_->ShowCaptions(captions);
}

void MainWindow::RecomputeRankSumRidit() {
    const RankSumRiditCaptions captions = RankSumRidit(ReadCountValues(graded_grid_->texts()));
    graded_grid_->ShowTotals(captions);
    rank_sum_ridit_panel_->ShowCaptions(captions);
}

}  // namespace vz
