#pragma once
// Captions shared by the count-data panels: the composed χ² and z symbols (values in red, with
// PaintRed of result_panel.h).

#include <QString>

#include "app/result_panel.h"

class QWidget;

namespace vz {

class SymbolCaption;

// A χ² caption Picture5(index): italic 15-point χ, a raised 7.5-point "2", the subscript
// ("  0.05", or empty for the statistic itself), "=", then the value label `value_name`.
SymbolCaption* AddChiSquareCaption(QWidget* panel, int index, const QString& subscript, const QString& value_name,
                                   int left, int top);

// A z caption Picture5(index): italic 15-point z, "=", then the value label `value_name`, red.
SymbolCaption* AddZCaption(QWidget* panel, int index, const QString& value_name, int left, int top);

}  // namespace vz
