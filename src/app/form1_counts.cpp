// The main window's count-data methods: the fourfold grid (fourfold and paired chi-square), the
// R x C grid and the graded-data grid with their panels. Each handler reads the box texts, calls
// the pure computation and assigns the texts it returns.

#include <QLabel>

#include "app/form1.h"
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

void Form1::BuildCountGrids() {
    fourfold_grid_ = new FourfoldGrid(central_);
    rxc_grid_ = new RxCGrid(central_);
    graded_grid_ = new GradedGrid(central_);
    picture8_ = fourfold_grid_;
    picture7_ = rxc_grid_;
    picture9_ = graded_grid_;
    connect(fourfold_grid_, &CountGrid::cellChanged, this, &Form1::RecomputeFourfold);
    connect(rxc_grid_, &CountGrid::cellChanged, this, &Form1::RecomputeRxC);
    connect(graded_grid_, &CountGrid::cellChanged, this, &Form1::RecomputeRankSumRidit);
}

void Form1::BuildCountPanels() {
    fourfold_panel_ = new FourfoldPanel(central_);
    paired_chi_square_panel_ = new PairedChiSquarePanel(central_);
    rxc_panel_ = new RxCPanel(central_);
    rank_sum_ridit_panel_ = new RankSumRiditPanel(central_);
    picture4_[kFourfoldChiSquare] = fourfold_panel_;
    picture4_[kPairedChiSquare] = paired_chi_square_panel_;
    picture4_[kRxCChiSquare] = rxc_panel_;
    picture4_[kRankSumRidit] = rank_sum_ridit_panel_;
}

void Form1::ResetCountGrids() {
    // The fourfold cells and every total caption are emptied; the R x C and graded grids are then
    // recomputed on their emptied boxes, which leaves the R x C totals empty and the graded totals 0.
    fourfold_grid_->ClearEntries();
    fourfold_grid_->ClearTotals();
    rxc_grid_->ClearEntries();
    graded_grid_->ClearEntries();
    RecomputeRxC();
    RecomputeRankSumRidit();
}

void Form1::RecomputeFourfold() {
    const FourfoldCells cells = ReadFourfoldCells(fourfold_grid_->texts());
    fourfold_grid_->ShowTotals(ComputeFourfoldTotals(cells));
    const QString title = label1_->text();
    if (title == MethodTitle(kFourfoldChiSquare)) fourfold_panel_->Show(FourfoldChiSquare(cells));
    else if (title == MethodTitle(kPairedChiSquare)) paired_chi_square_panel_->Show(PairedChiSquare(cells));
}

void Form1::RecomputeRxC() {
    const RxCResult result = RxCChiSquare(ReadCountValues(rxc_grid_->texts()));
    rxc_grid_->ShowTotals(result);
    rxc_panel_->Show(result);
}

void Form1::RecomputeRankSumRidit() {
    const RankSumRiditResult result = RankSumRidit(ReadCountValues(graded_grid_->texts()));
    graded_grid_->ShowTotals(result);
    rank_sum_ridit_panel_->Show(result);
}

}  // namespace vz
