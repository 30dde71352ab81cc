#include "app/methods.h"

namespace vz {

QString MethodCaption(int method) {
    static const char* const kCaptions[kMethodCount] = {
        "两样本均数t检验",  "配对资料t检验",      "方差分析（F检验）", "计数资料卡方检验",
        "配对资料卡方检验", "多个样本率卡方检验", "直线相关与回归",    "秩和检验及Ridit分析",
    };
    return method >= 0 && method < kMethodCount ? QString::fromUtf8(kCaptions[method]) : QString();
}

bool HasRawDataGrid(int method) {
    return method == kTwoSampleT || method == kPairedT || method == kAnova || method == kCorrelation;
}

QString MethodTitle(int method) {
    static const QString kHint = QStringLiteral("（按回车键或“↓”键输入下一个数据，按右键复制或粘贴数据）");
    return HasRawDataGrid(method) ? MethodCaption(method) + kHint : MethodCaption(method);
}

}  // namespace vz
