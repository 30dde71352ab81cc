#pragma once
// The eight methods of the main window, in the order of their buttons Command1(0)..Command1(7).

#include <QString>

namespace vz {

enum StatMethod : int {
    kTwoSampleT = 0,
    kPairedT = 1,
    kAnova = 2,
    kFourfoldChiSquare = 3,
    kPairedChiSquare = 4,
    kRxCChiSquare = 5,
    kCorrelation = 6,
    kRankSumRidit = 7,
};
constexpr int kMethodCount = 8;

// The caption of the method button, in the interface language.
QString MethodCaption(int method);
// True for the four methods with raw-data entry grids, whose title carries the entry hint and
// which can import and export workbooks.
bool HasRawDataGrid(int method);
// The caption Label1 shows for the method: the method's name (in Chinese the button's caption),
// followed by the entry hint for the methods with raw-data grids (in the interface language).
QString MethodTitle(int method);

}  // namespace vz
