// The report of each method, assembled from what the window holds: the summary boxes and lists of
// the measurement methods, the boxes of the count grids, and the panels' captions (their table
// verdicts, which the report checks against the exact P). The O(1) part comes from the running
// sums and the typed boxes; a job, made only when asked, carries a copy of the values for the
// part that needs them all. Each delivers the figures with the builders of the report, which the
// pane runs in its report language.

#include "app/main_window.h"

#include <QLineEdit>
#include <cmath>

#include "app/anova_panel.h"
#include "app/fourfold_grid.h"
#include "app/graded_grid.h"
#include "app/report_worker.h"
#include "app/rxc_grid.h"
#include "app/two_sample_panel.h"
#include "core/number_text.h"
#include "entry/group_summary.h"
#include "report/anova_report.h"
#include "report/correlation_report.h"
#include "report/fourfold_report.h"
#include "report/paired_chi_square_report.h"
#include "report/paired_t_report.h"
#include "report/rank_sum_report.h"
#include "report/rxc_report.h"
#include "report/two_sample_report.h"
#include "stats/counts/count_values.h"
#include "stats/counts/whole_counts.h"
#include "stats/exact_inputs.h"
#include "stats/measurement/correlation.h"
#include "stats/measurement/paired_t.h"

namespace vz {

namespace {

// A typed summary box: its number when the whole text is one, else NaN.
double BoxNumber(const QLineEdit* box) {
    // The whole text must pass IsNumericText before its leading number is read, so text that
    // TryReadLeadingNumber alone would partly accept still gives kNotComputable.
    const std::string text = box->text().toStdString();
    if (!IsNumericText(text)) return kNotComputable;
    // If the reader finds no number even after the check, value_or still gives kNotComputable.
    return TryReadLeadingNumber(text).value_or(kNotComputable);
}

// The size, mean and SD of a group from its three typed boxes (mean, SD, size).
SampleSummary TypedSummary(const QLineEdit* mean, const QLineEdit* sd, const QLineEdit* size) {
    // SampleSummary takes n, mean, SD in that order, while the boxes come as mean, SD, size, so
    // the size box is read first here.
    SampleSummary s{BoxNumber(size), BoxNumber(mean), BoxNumber(sd)};
    // An empty or non-numeric size box becomes a size of 0, while a bad mean or SD stays NaN.
    if (std::isnan(s.n)) s.n = 0;
    return s;
}

// Whether a group's summary boxes show what its list gives: the summaries were filled from the
// values and not typed over.
bool FilledFrom(const GroupSummaryTexts& from_list, std::int64_t count, const std::string& mean, const std::string& sd,
                const std::string& n) {
    // The count test keeps an empty list from matching its boxes: empty summary texts and empty
    // boxes would otherwise compare equal and count as filled.
    return count > 0 && from_list.mean == mean && from_list.sd == sd && from_list.n == n;
}

// The report of the figures in `data`, built in whichever language the pane asks for.
template <typename Data>
ReportSource SourceOf(Data data, ReportDocument (*document)(const Data&, ReportLanguage),
                      ReportPlot (*plot)(const Data&, ReportLanguage)) {
    // The figures are moved into the closure, so each call rebuilds document and plot from the
    // same captured figures in whichever language is asked, without recomputing them.
    return {[data = std::move(data), document, plot](ReportLanguage language) {
        return ReportView{document(data, language), plot(data, language)};
    }};
}

}  // namespace

MethodReport MainWindow::CurrentReport(bool with_values) const {
    // Only the methods backed by value lists pass with_values on; the fourfold, paired chi-square
    // and rank-sum reports never carry a job. Any method not named here falls to the rank-sum
    // report.
    switch (current_method_) {
        case kTwoSampleT:
            return TwoSampleReport(with_values);
        case kPairedT:
            return PairedReport(with_values);
        case kAnova:
            return AnovaReport(with_values);
        case kFourfoldChiSquare:
            return FourfoldReport();
        case kPairedChiSquare:
            return PairedChiSquareReport();
        case kRxCChiSquare:
            return RxCReport(with_values);
        case kCorrelation:
            return CorrelationReport(with_values);
        default:
            return RankSumReport();
    }
}

MethodReport MainWindow::TwoSampleReport(bool with_values) const {
    TwoSampleReportData data;
    // The six boxes hold mean, SD and size of the first group, then of the second, as the
    // FilledFrom and TypedSummary calls below index them.
    std::array<std::string, 6> boxes;
    for (std::size_t k = 0; k < boxes.size(); ++k)
        boxes[k] = two_sample_panel_->summaryBox(static_cast<int>(k))->text().toStdString();
    data.panel = ComputeTwoSampleT(boxes);

    // The summaries come from the grid while the boxes show what the grid's values give; typed
    // over, they are the typed figures and there are no values behind them.
    const SampleList& first = two_group_lists_.list(0);
    const SampleList& second = two_group_lists_.list(1);
    // Both groups must match their lists; if either box set was typed over, both summaries come
    // from the typed boxes and no job is offered.
    data.has_raw_data =
        FilledFrom(ComputeGroupSummary(first.sums()), first.sums().count(), boxes[0], boxes[1], boxes[2]) &&
        FilledFrom(ComputeGroupSummary(second.sums()), second.sums().count(), boxes[3], boxes[4], boxes[5]);
    if (data.has_raw_data) {
        // From the running sums rather than the box texts, so the figures keep full precision
        // instead of the rounding shown in the boxes.
        data.summaries = {SummaryFromSums(first.sums()), SummaryFromSums(second.sums())};
    } else {
        for (int g = 0; g < 2; ++g)
            data.summaries[static_cast<std::size_t>(g)] =
                TypedSummary(two_sample_panel_->summaryBox(3 * g), two_sample_panel_->summaryBox(3 * g + 1),
                             two_sample_panel_->summaryBox(3 * g + 2));
    }
    // The exact part is computed at once from the summaries, so the report is complete without the
    // values; the job later replaces it with the figures from the values.
    data.exact = ComputeTwoSampleExact(data.summaries[0], data.summaries[1], data.panel.result);
    // Tells the builders that the parts needing every value are still to come.
    data.raw_pending = data.has_raw_data;

    // The second member is needs_work: only when the summaries stand on values is there more to
    // compute.
    MethodReport report{SourceOf(data, &BuildTwoSampleReport, &BuildTwoSamplePlot), data.has_raw_data, {}};
    // Without with_values the caller gets only the quick source, and job stays empty even when
    // work remains.
    if (with_values && report.needs_work) {
        // Copied in one piece here; turned into values on the worker.
        report.job = [data, a = first.CopyValues(),
                      b = second.CopyValues()](const CancelCheck& cancelled) mutable -> std::optional<ReportSource> {
            const TwoSampleRawFigures raw =
                ComputeTwoSampleRawFigures(data.summaries, data.panel.result, a.Doubles(), b.Doubles(), cancelled);
            // A cancelled computation gives no source at all rather than a partly filled report.
            if (raw.cancelled) return std::nullopt;
            data.exact = raw.exact;
            data.boxes = raw.boxes;
            data.raw_pending = false;
            return SourceOf(std::move(data), &BuildTwoSampleReport, &BuildTwoSamplePlot);
        };
    }
    return report;
}

MethodReport MainWindow::PairedReport(bool with_values) const {
    PairedReportData data;
    const CoMomentSums& pairs = two_group_lists_.pair_sums();
    // The group summaries come from the paired sums and the t test from the differences; the
    // paired method has no typed-box path.
    data.groups = {SummaryFromSums(pairs.x()), SummaryFromSums(pairs.y())};
    data.differences = SummaryFromSums(two_group_lists_.difference_sums());
    data.panel = ComputePairedT(two_group_lists_.difference_sums());
    data.exact = ComputePairedExact(data.differences, data.panel.result);
    // Work remains whenever at least one difference has been summed.
    data.raw_pending = two_group_lists_.difference_sums().count() > 0;

    MethodReport report{SourceOf(data, &BuildPairedReport, &BuildPairedPlot), data.raw_pending, {}};
    if (with_values && report.needs_work) {
        report.job = [data, x = two_group_lists_.list(0).CopyValues(), y = two_group_lists_.list(1).CopyValues()](
                         const CancelCheck& cancelled) mutable -> std::optional<ReportSource> {
            const PairedRawFigures raw =
                ComputePairedRawFigures(data.differences, data.panel.result, CollectCompletePairs(x, y), cancelled);
            if (raw.cancelled) return std::nullopt;
            data.exact = raw.exact;
            data.group_quartiles = raw.group_quartiles;
            data.difference_box = raw.difference_box;
            data.pairs = raw.pairs;
            data.raw_pending = false;
            return SourceOf(std::move(data), &BuildPairedReport, &BuildPairedPlot);
        };
    }
    return report;
}

MethodReport MainWindow::AnovaReport(bool with_values) const {
    AnovaReportData data;
    AnovaSummaryTexts boxes;
    for (std::size_t k = 0; k < boxes.size(); ++k)
        boxes[k] = anova_panel_->summaryBox(static_cast<int>(k))->text().toStdString();
    // The F verdict is read from the typed boxes, and the pairwise verdicts are taken as the panel
    // shows them.
    data.panel_f = ComputeAnovaF(boxes);
    data.panel_pairs.lines = anova_panel_->ComparisonLines();

    // The flag starts true and is ANDed per group, so one typed-over group makes all three
    // summaries come from their boxes. For group g the boxes are 3g to 3g+2; the second group
    // reads boxes 3, 4 and 5.
    data.has_raw_data = true;
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        const SampleList& list = anova_lists_[g];
        data.has_raw_data = data.has_raw_data && FilledFrom(ComputeAnovaGroupStats(list), list.sums().count(),
                                                            boxes[3 * g], boxes[3 * g + 1], boxes[3 * g + 2]);
    }
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        const int at = static_cast<int>(3 * g);
        data.summaries[g] = data.has_raw_data
                                ? SummaryFromSums(anova_lists_[g].sums())
                                : TypedSummary(anova_panel_->summaryBox(at), anova_panel_->summaryBox(at + 1),
                                               anova_panel_->summaryBox(at + 2));
    }
    // The verdicts' lines point into the data, wherever the data are.
    const auto lines_of = [](const AnovaReportData& d) {
        const auto& q = d.panel_pairs.lines;
        // The three pairwise lines, one for each pair of the three groups, follow the F line.
        return AnovaTableLines{d.panel_f.f_line, {q[0], q[1], q[2]}};
    };
    // The verdict lines are taken from the data given, so the job, calling lines_of on its own
    // copy, uses the lines inside that copy.
    data.exact = ComputeAnovaExact(data.summaries, lines_of(data));
    data.raw_pending = data.has_raw_data;

    MethodReport report{SourceOf(data, &BuildAnovaReport, &BuildAnovaPlot), data.has_raw_data, {}};
    if (with_values && report.needs_work) {
        // All three lists are copied here, before the job exists, so the worker holds only its own
        // columns.
        std::array<ValueColumn, kAnovaGroups> columns = {anova_lists_[0].CopyValues(), anova_lists_[1].CopyValues(),
                                                         anova_lists_[2].CopyValues()};
        report.job = [data, columns = std::move(columns),
                      lines_of](const CancelCheck& cancelled) mutable -> std::optional<ReportSource> {
            // Turned into doubles on the worker, not while the window waits.
            const std::array<std::vector<double>, kAnovaGroups> values = {columns[0].Doubles(), columns[1].Doubles(),
                                                                          columns[2].Doubles()};
            const AnovaRawFigures raw =
                ComputeAnovaRawFigures(data.summaries, lines_of(data), {values[0], values[1], values[2]}, cancelled);
            if (raw.cancelled) return std::nullopt;
            data.exact = raw.exact;
            data.boxes = raw.boxes;
            data.raw_pending = false;
            return SourceOf(std::move(data), &BuildAnovaReport, &BuildAnovaPlot);
        };
    }
    return report;
}

MethodReport MainWindow::FourfoldReport() const {
    const FourfoldCells cells = ReadFourfoldCells(fourfold_grid_->texts());
    FourfoldReportData data;
    // The exact part is computed only when every cell holds a whole count; otherwise the report
    // carries the chi-square panel alone.
    data.counts = WholeFourfoldCounts(cells);
    data.panel = FourfoldChiSquare(cells);
    if (data.counts) data.exact = ComputeFourfoldExact(*data.counts, data.panel.corrected, data.panel.judgement);
    // No work is left: all figures are ready, so needs_work is false and there is no job.
    return {SourceOf(std::move(data), &BuildFourfoldReport, &BuildFourfoldPlot), false, {}};
}

MethodReport MainWindow::PairedChiSquareReport() const {
    const FourfoldCells cells = ReadFourfoldCells(fourfold_grid_->texts());
    PairedChiSquareReportData data;
    data.counts = WholeFourfoldCounts(cells);
    data.panel = PairedChiSquare(cells);
    // As in the fourfold report, the exact part needs whole counts, and nothing is left for a
    // worker.
    if (data.counts) data.exact = ComputePairedChiSquareExact(*data.counts, data.panel.judgement);
    return {SourceOf(std::move(data), &BuildPairedChiSquareReport, &BuildPairedChiSquarePlot), false, {}};
}

MethodReport MainWindow::RxCReport(bool with_values) const {
    const std::array<double, 12> boxes = ReadCountValues(rxc_grid_->texts());
    RxCReportData data;
    data.panel = RxCChiSquare(boxes);
    // needs_work below follows fisher_pending, which is set only here, so the job that
    // dereferences counts is made only when the counts are whole.
    const std::optional<std::vector<std::int64_t>> counts = WholeCounts(boxes);
    if (counts) {
        data.counts.emplace();
        std::copy(counts->begin(), counts->end(), data.counts->begin());
        // Everything but the Fisher–Freeman–Halton test at once; that test on the worker.
        RxCExactOptions options;
        options.fisher = false;
        // The empty cancel check fits this call, made while the window waits, with the Fisher test
        // turned off.
        data.exact = ComputeRxCExact(*counts, kRxCGridRows, kRxCGridColumns, data.panel.judgement, {}, options);
        data.fisher_pending = true;
    }
    MethodReport report{SourceOf(data, &BuildRxCReport, &BuildRxCPlot), data.fisher_pending, {}};
    if (with_values && report.needs_work) {
        report.job = [data, cells = *counts](const CancelCheck& cancelled) mutable -> std::optional<ReportSource> {
            // Called with the cancel check and default options, it recomputes every exact figure
            // and replaces the quick ones.
            data.exact = ComputeRxCExact(cells, kRxCGridRows, kRxCGridColumns, data.panel.judgement, cancelled);
            // Cancellation is reported through the Fisher part of the result.
            if (data.exact.fisher.cancelled) return std::nullopt;
            data.fisher_pending = false;
            return SourceOf(std::move(data), &BuildRxCReport, &BuildRxCPlot);
        };
    }
    return report;
}

MethodReport MainWindow::CorrelationReport(bool with_values) const {
    CorrelationReportData data;
    const CoMomentSums& pairs = two_group_lists_.pair_sums();
    data.summaries = {SummaryFromSums(pairs.x()), SummaryFromSums(pairs.y())};
    data.panel = RecomputeCorrelation(pairs);
    data.exact = ComputeCorrelationExact(pairs, data.panel.judgement);
    // Work remains as soon as one pair has been summed.
    data.raw_pending = pairs.x().count() > 0;

    MethodReport report{SourceOf(data, &BuildCorrelationReport, &BuildCorrelationPlot), data.raw_pending, {}};
    if (with_values && report.needs_work) {
        report.job = [data, x = two_group_lists_.list(0).CopyValues(), y = two_group_lists_.list(1).CopyValues()](
                         const CancelCheck& cancelled) mutable -> std::optional<ReportSource> {
            // Spearman's coefficient, quartiles and the scatter need every pair, so they come only
            // from the worker.
            const CorrelationRawFigures raw = ComputeCorrelationRawFigures(CollectCompletePairs(x, y), cancelled);
            if (raw.cancelled) return std::nullopt;
            data.spearman = raw.spearman;
            data.quartiles = raw.quartiles;
            data.scatter = raw.scatter;
            data.raw_pending = false;
            return SourceOf(std::move(data), &BuildCorrelationReport, &BuildCorrelationPlot);
        };
    }
    return report;
}

MethodReport MainWindow::RankSumReport() const {
    const std::array<double, 8> boxes = ReadCountValues(graded_grid_->texts());
    RankSumReportData data;
    data.panel = RankSumRidit(boxes);
    if (const auto counts = WholeCounts(boxes)) {
        data.counts.emplace();
        std::copy(counts->begin(), counts->end(), data.counts->begin());
        // A view over the counts without copying them: the first kGrades counts go as one group
        // and the last kGrades as the other.
        const std::span<const std::int64_t> all(*counts);
        data.exact = ComputeRankSumExact(all.first(kGrades), all.last(kGrades), data.panel.rank_sum_judgement,
                                         data.panel.ridit_judgement);
    }
    // Every figure is computed here, so needs_work is false and there is no job.
    return {SourceOf(std::move(data), &BuildRankSumReport, &BuildRankSumPlot), false, {}};
}

}  // namespace vz
