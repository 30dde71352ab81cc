<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>vz::AboutBox</name>
    <message>
        <source>版本信息</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Vizezuv 医学统计计算器</source>
        <translation>Medical statistics calculator</translation>
    </message>
    <message>
        <source>电子邮件：support@vizezuv.org</source>
        <translation>E-mail: support@vizezuv.org</translation>
    </message>
    <message>
        <source>欢迎来信提出意见和建议</source>
        <translation>Suggestions are welcome</translation>
    </message>
    <message>
        <source>作者主页：</source>
        <translation>Homepage:</translation>
    </message>
</context>
<context>
    <name>vz::AnovaPanel</name>
    <message>
        <source>均  数  X1=</source>
        <translation>Mean  X1=</translation>
    </message>
    <message>
        <source>标准差  S1=</source>
        <translation>SD  S1=</translation>
    </message>
    <message>
        <source>例  数  N1=</source>
        <translation>Size  N1=</translation>
    </message>
    <message>
        <source>结果判断：</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>两两比较q检验</source>
        <translation>Pairwise q test</translation>
    </message>
    <message>
        <source>两两比较LSD-t检验</source>
        <translation>Pairwise LSD-t test</translation>
    </message>
</context>
<context>
    <name>vz::CommandLine</name>
    <message>
        <source>Vizezuv 医学统计计算器</source>
        <translation>Vizezuv medical statistics calculator</translation>
    </message>
    <message>
        <source>启动（并导入工作簿）后把窗口的状态打印到标准输出，然后退出；提示信息也打印出来。</source>
        <translation>After starting (and importing the workbook), print the window&apos;s state to standard output and quit; notices are printed too.</translation>
    </message>
    <message>
        <source>启动时导入的 Excel 工作簿（.xls 或 .xlsx）</source>
        <translation>Excel workbook (.xls or .xlsx) to import at start</translation>
    </message>
    <message>
        <source>只能导入一个工作簿。</source>
        <translation>Only one workbook can be imported.</translation>
    </message>
</context>
<context>
    <name>vz::CorrelationPanel</name>
    <message>
        <source>例数(N)=</source>
        <translation>Pairs N=</translation>
    </message>
    <message>
        <source>结果判断：</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>回归方程：</source>
        <translation>Equation:</translation>
    </message>
</context>
<context>
    <name>vz::EntryGrid</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>第 1 组</source>
        <translation>Group 1</translation>
    </message>
    <message>
        <source>第 2 组</source>
        <translation>Group 2</translation>
    </message>
    <message>
        <source>按回车键或“↓”键输入下一个数据</source>
        <translation>Press Enter or ↓ to type the next value</translation>
    </message>
    <message>
        <source>第 3 组</source>
        <translation>Group 3</translation>
    </message>
</context>
<context>
    <name>vz::ExchangeRunner</name>
    <message>
        <source>正在取消…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正在%1…  已处理 %2 行</source>
        <translation>%1…  %2 rows processed</translation>
    </message>
</context>
<context>
    <name>vz::FourfoldGrid</name>
    <message>
        <source>计数资料卡方检验</source>
        <translation>Fourfold chi-square test</translation>
    </message>
    <message>
        <source>组  别</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>结     果</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>（+）           （-）</source>
        <translation>  (+)                            (-)</translation>
    </message>
    <message>
        <source>试验组</source>
        <translation>Treated</translation>
    </message>
    <message>
        <source>对照组</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>合  计</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>合计</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>治疗后</source>
        <translation>After</translation>
    </message>
    <message>
        <source>  治疗前  </source>
        <translation>Before</translation>
    </message>
    <message>
        <source>（+）</source>
        <translation>(+)</translation>
    </message>
    <message>
        <source>（-）</source>
        <translation>(-)</translation>
    </message>
    <message>
        <source>配对资料卡方检验</source>
        <translation>Paired chi-square test</translation>
    </message>
</context>
<context>
    <name>vz::FourfoldPanel</name>
    <message>
        <source>%1 的理论数(T)=</source>
        <translation>Expected %1 (T)=</translation>
    </message>
    <message>
        <source>例数(n)=</source>
        <translation>Total n=</translation>
    </message>
    <message>
        <source>结果判断：</source>
        <translation>Result:</translation>
    </message>
</context>
<context>
    <name>vz::GradedGrid</name>
    <message>
        <source>等级资料秩和检验及Ridit分析</source>
        <translation>Rank-sum test and Ridit analysis</translation>
    </message>
    <message>
        <source>组  别</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>（+）</source>
        <translation>(+)</translation>
    </message>
    <message>
        <source>（++）</source>
        <translation>(++)</translation>
    </message>
    <message>
        <source>（+++）</source>
        <translation>(+++)</translation>
    </message>
    <message>
        <source>（++++）</source>
        <translation>(++++)</translation>
    </message>
    <message>
        <source>合计</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>试验组</source>
        <translation>Treated</translation>
    </message>
    <message>
        <source>对照组</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>合  计</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>注：等级资料如临床疗效分为无效、好转、显效；临床检验结果分为-、+、++、+++；</source>
        <translation>Note: graded data, e.g. effect: none, improved, marked; tests: -, +, ++, +++;</translation>
    </message>
    <message>
        <source>疼痛等症状的严重程度分为无疼痛、轻度、中度、重度等。</source>
        <translation>severity of pain and other symptoms: none, mild, moderate, severe.</translation>
    </message>
</context>
<context>
    <name>vz::LibraryTexts</name>
    <message>
        <source>完全正相关</source>
        <translation>Perfect positive correlation</translation>
    </message>
    <message>
        <source>完全负相关</source>
        <translation>Perfect negative correlation</translation>
    </message>
    <message>
        <source>当n &lt; 40或理论数(T)&lt; 1时，不适合使用本法。</source>
        <translation>This test is not suitable when n &lt; 40 or T &lt; 1.</translation>
    </message>
    <message>
        <source>第%1组与第%2组比较：%3</source>
        <translation>Group %1 vs %2: %3</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>请把数据填写完整！</source>
        <translation>Please fill in all the data!</translation>
    </message>
    <message>
        <source>例数至少为2（一个数据没有标准差）。</source>
        <translation>The size must be at least 2 (a single value has no SD).</translation>
    </message>
    <message>
        <source>例数不能超过1000000。</source>
        <translation>The size cannot exceed 1000000.</translation>
    </message>
    <message>
        <source>小数点后位数须为0到6之间的整数。</source>
        <translation>Decimals must be a whole number from 0 to 6.</translation>
    </message>
    <message>
        <source>均数和标准差最多可带9位小数。</source>
        <translation>The mean and the SD may have at most 9 decimals.</translation>
    </message>
    <message>
        <source>均数和标准差须小于1000000000。</source>
        <translation>The mean and the SD must be less than 1000000000.</translation>
    </message>
    <message>
        <source>标准差必须大于0。</source>
        <translation>The SD must be greater than 0.</translation>
    </message>
    <message>
        <source>标准差按四位小数计算，第5位及以后的小数须为0。</source>
        <translation>The SD is computed to four decimals: its 5th and later decimals must be 0.</translation>
    </message>
    <message>
        <source>最大值和最小值须填写数字，不限时留空。</source>
        <translation>Max and Min must be numbers; leave them empty for no limit.</translation>
    </message>
    <message>
        <source>最小值不能大于最大值。</source>
        <translation>Min cannot be greater than Max.</translation>
    </message>
    <message>
        <source>最小值与最大值之间没有可以生成的正数。</source>
        <translation>There is no positive value between Min and Max that can be generated.</translation>
    </message>
    <message>
        <source>均数不能小于%1（生成的数据都不小于%2）。</source>
        <translation>The mean cannot be less than %1 (no generated value is less than %2).</translation>
    </message>
    <message>
        <source>均数不能大于%1（生成的数据都不大于%2）。</source>
        <translation>The mean cannot be greater than %1 (no generated value is greater than %2).</translation>
    </message>
    <message>
        <source>例数为%1、小数点后%2位时，生成数据的均数无法恰好等于%3，请调整均数、例数或小数点后位数。</source>
        <translation>With a size of %1 and %2 decimals, the mean of the data cannot be exactly %3. Please change the mean, the size or the decimals.</translation>
    </message>
    <message>
        <source>在给定的均数、例数、小数点后位数和取值范围下，生成数据的标准差达不到%1。</source>
        <translation>With the given mean, size, decimals and range, the SD of the data cannot reach %1.</translation>
    </message>
    <message>
        <source>在给定的均数、例数和小数点后位数下，生成数据的标准差无法小到%1。</source>
        <translation>With the given mean, size and decimals, the SD of the data cannot be as small as %1.</translation>
    </message>
    <message>
        <source>抽到的数据很少落在最小值与最大值之间，已停止生成。请放宽取值范围。</source>
        <translation>Too few draws fall between Min and Max, so generating was stopped. Please widen the range.</translation>
    </message>
    <message>
        <source>未能使生成数据的均数和标准差恰好等于要求：当前均数为%1，标准差为%2。可调整例数、小数点后位数或取值范围后重新生成。</source>
        <translation>The mean and SD of the data could not be made exactly as requested: the mean is %1, the SD is %2. Change the size, the decimals or the range and generate again.</translation>
    </message>
    <message>
        <source>无法导入“%1”：%2。</source>
        <translation>Cannot import “%1”: %2.</translation>
    </message>
    <message>
        <source>无法导出到“%1”：%2。</source>
        <translation>Cannot export to “%1”: %2.</translation>
    </message>
    <message>
        <source>文件已损坏，或不是Excel工作簿</source>
        <translation>the file is damaged or is not an Excel workbook</translation>
    </message>
    <message>
        <source>工作簿设有打开密码（已加密），请在Excel中取消密码后再导入</source>
        <translation>the workbook has a password to open (it is encrypted); remove the password in Excel, then import it</translation>
    </message>
    <message>
        <source>文件是空的</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>工作簿中没有工作表</source>
        <translation>the workbook has no worksheet</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>内存不足，无法生成工作表</source>
        <translation>not enough memory to make the worksheet</translation>
    </message>
    <message>
        <source>无法生成工作簿</source>
        <translation>the workbook could not be made</translation>
    </message>
    <message>
        <source>写入工作簿失败（%1）</source>
        <translation>writing the workbook failed (%1)</translation>
    </message>
    <message>
        <source>工作簿解压后过大（可能是恶意构造的文件）</source>
        <translation>the workbook is too large when unpacked (the file may have been made to do harm)</translation>
    </message>
    <message>
        <source>这不是一个文件</source>
        <translation>this is not a file</translation>
    </message>
    <message>
        <source>文件过大（.xls工作簿最多读取256MB）</source>
        <translation>the file is too large (an .xls workbook is read up to 256 MB)</translation>
    </message>
    <message>
        <source>数据有%1行，超过了.xls工作簿的65536行。请改存为.xlsx工作簿（最多1048576行）</source>
        <translation>the data have %1 rows, more than the 65536 rows of an .xls workbook. Please save as an .xlsx workbook (up to 1048576 rows)</translation>
    </message>
    <message>
        <source>数据有%1行，超过了工作簿的1048576行</source>
        <translation>the data have %1 rows, more than the 1048576 rows of a workbook</translation>
    </message>
    <message>
        <source>第%1行第%2列的文字超过32767个字符</source>
        <translation>the text in row %1, column %2 is longer than 32767 characters</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>the file or folder does not exist</translation>
    </message>
    <message>
        <source>没有访问权限</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>磁盘是只读的</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>this is a folder</translation>
    </message>
    <message>
        <source>路径中有一部分不是文件夹</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>文件名太长</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>系统错误：%1</source>
        <translation>system error: %1</translation>
    </message>
    <message>
        <source>找不到读取.xls工作簿的程序vizezuv-xls-reader，请重新安装Vizezuv</source>
        <translation>the program that reads .xls workbooks, vizezuv-xls-reader, was not found; please reinstall Vizezuv</translation>
    </message>
</context>
<context>
    <name>vz::MainWindow</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>从Excel导入数据</source>
        <translation>Import data from Excel</translation>
    </message>
    <message>
        <source>导出数据到Excel</source>
        <translation>Export data to Excel</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>访问作者主页</source>
        <translation>Visit the author&apos;s homepage</translation>
    </message>
    <message>
        <source>版本信息</source>
        <translation>About</translation>
    </message>
    <message>
        <source>医学Zivored</source>
        <translation>Medical Zivored</translation>
    </message>
    <message>
        <source>推荐给朋友</source>
        <translation>Tell a friend</translation>
    </message>
    <message>
        <source>模拟正态数据生成工具</source>
        <translation>Normal data simulator</translation>
    </message>
    <message>
        <source>Microsoft Excel 工作簿(*.xls)</source>
        <translation>Microsoft Excel workbook (*.xls)</translation>
    </message>
    <message>
        <source>Microsoft Excel 2007 工作簿(*.xlsx)</source>
        <translation>Microsoft Excel 2007 workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>复制第%1组数据</source>
        <translation>Copy group %1 data</translation>
    </message>
    <message>
        <source>粘贴第%1组数据</source>
        <translation>Paste group %1 data</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>文件导出成功！</source>
        <translation>File exported successfully!</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>请打开Excel文件！</source>
        <translation>Please open an Excel file!</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>结果报告</source>
        <translation>Results report</translation>
    </message>
    <message>
        <source>模拟数据直方图</source>
        <translation>Histogram of simulated data</translation>
    </message>
    <message>
        <source>显示或隐藏结果报告（F9）</source>
        <translation>Show or hide the results report (F9)</translation>
    </message>
    <message>
        <source>上次未保存的数据已损坏，无法恢复。</source>
        <translation>The data left unsaved last time are damaged and cannot be recovered.</translation>
    </message>
    <message>
        <source>恢复上次未保存的数据？</source>
        <translation>Recover the data left unsaved last time?</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>最近打开的文件</source>
        <translation>Recent workbooks</translation>
    </message>
    <message>
        <source>清除列表</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Pasting</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporting</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importing</translation>
    </message>
</context>
<context>
    <name>vz::PairedChiSquarePanel</name>
    <message>
        <source>例数(n)=</source>
        <translation>Pairs n=</translation>
    </message>
    <message>
        <source>结果判断：</source>
        <translation>Result:</translation>
    </message>
</context>
<context>
    <name>vz::PairedTPanel</name>
    <message>
        <source>对子数(N)=</source>
        <translation>Pairs (N)=</translation>
    </message>
    <message>
        <source>对子差值均数(d)=</source>
        <translation>Mean diff. (d)=</translation>
    </message>
    <message>
        <source>对子差值均数标准差(Sd)=</source>
        <translation>SD of diff. (Sd)=</translation>
    </message>
    <message>
        <source>结果判断：</source>
        <translation>Result:</translation>
    </message>
</context>
<context>
    <name>vz::RankSumRiditPanel</name>
    <message>
        <source>秩和检验</source>
        <translation>Rank-sum test</translation>
    </message>
    <message>
        <source>结果判断：</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>Ridit分析</source>
        <translation>Ridit analysis</translation>
    </message>
</context>
<context>
    <name>vz::ReportFiles</name>
    <message>
        <source>PDF 文档(*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>ODF 文本文档(*.odt)</source>
        <translation>ODF text document (*.odt)</translation>
    </message>
    <message>
        <source>网页(*.html)</source>
        <translation>Web page (*.html)</translation>
    </message>
    <message>
        <source>PNG 图片（图形）(*.png)</source>
        <translation>PNG picture (plot) (*.png)</translation>
    </message>
    <message>
        <source>SVG 图片（图形）(*.svg)</source>
        <translation>SVG picture (plot) (*.svg)</translation>
    </message>
    <message>
        <source>当前报告没有图形</source>
        <translation>the report has no plot</translation>
    </message>
    <message>
        <source>生成文件内容失败</source>
        <translation>the file&apos;s content could not be made</translation>
    </message>
    <message>
        <source>文件导出成功！</source>
        <translation>File exported successfully!</translation>
    </message>
    <message>
        <source>无法导出到“%1”：%2。</source>
        <translation>Cannot export to “%1”: %2.</translation>
    </message>
</context>
<context>
    <name>vz::ReportPane</name>
    <message>
        <source>结果报告</source>
        <translation>Results report</translation>
    </message>
    <message>
        <source>复制表格</source>
        <translation>Copy tables</translation>
    </message>
    <message>
        <source>复制结果描述</source>
        <translation>Copy text</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>保存报告…</source>
        <translation>Save report…</translation>
    </message>
    <message>
        <source>保存报告</source>
        <translation>Save report</translation>
    </message>
</context>
<context>
    <name>vz::RxCGrid</name>
    <message>
        <source>多个样本率（R×C）卡方检验</source>
        <translation>Chi-square test of rates (R×C)</translation>
    </message>
    <message>
        <source>组  别</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>合  计</source>
        <translation>Total</translation>
    </message>
</context>
<context>
    <name>vz::RxCPanel</name>
    <message>
        <source>例数(n)=</source>
        <translation>Total n=</translation>
    </message>
    <message>
        <source>结果判断：</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>提示：某行列中的理论数太小，不宜应用本法！</source>
        <translation>Note: some expected counts are too small; this test is not suitable!</translation>
    </message>
</context>
<context>
    <name>vz::SimulatorPlotWindow</name>
    <message>
        <source>模拟数据直方图</source>
        <translation>Histogram of simulated data</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>尚未生成数据</source>
        <translation>No data generated yet</translation>
    </message>
    <message>
        <source>保存图片…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>保存直方图</source>
        <translation>Save histogram</translation>
    </message>
</context>
<context>
    <name>vz::SimulatorWindow</name>
    <message>
        <source>模拟正态数据生成工具</source>
        <translation>Normal data simulator</translation>
    </message>
    <message>
        <source>均数</source>
        <translation>Avg.</translation>
    </message>
    <message>
        <source>标准差</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>例数</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>小数点后位数</source>
        <translation>Decimals</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>当前生成数据的均数：</source>
        <translation>Mean of the data:</translation>
    </message>
    <message>
        <source>标准差：</source>
        <translation>SD:</translation>
    </message>
    <message>
        <source>生成数据</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>文本文件(*.txt)</source>
        <translation>Text file (*.txt)</translation>
    </message>
    <message>
        <source>文件保存成功！</source>
        <translation>File saved successfully!</translation>
    </message>
    <message>
        <source>文件保存失败：%1
%2</source>
        <translation>Saving the file failed: %1
%2</translation>
    </message>
</context>
<context>
    <name>vz::StatMethod</name>
    <message>
        <source>两样本均数t检验</source>
        <comment>method button</comment>
        <translation>Two-sample t test</translation>
    </message>
    <message>
        <source>配对资料t检验</source>
        <comment>method button</comment>
        <translation>Paired t test</translation>
    </message>
    <message>
        <source>方差分析（F检验）</source>
        <comment>method button</comment>
        <translation>One-way ANOVA</translation>
    </message>
    <message>
        <source>计数资料卡方检验</source>
        <comment>method button</comment>
        <translation>Fourfold chi-square</translation>
    </message>
    <message>
        <source>配对资料卡方检验</source>
        <comment>method button</comment>
        <translation>Paired chi-square</translation>
    </message>
    <message>
        <source>多个样本率卡方检验</source>
        <comment>method button</comment>
        <translation>R×C chi-square</translation>
    </message>
    <message>
        <source>直线相关与回归</source>
        <comment>method button</comment>
        <translation>Linear correlation</translation>
    </message>
    <message>
        <source>秩和检验及Ridit分析</source>
        <comment>method button</comment>
        <translation>Rank-sum and Ridit</translation>
    </message>
    <message>
        <source>两样本均数t检验</source>
        <comment>title</comment>
        <translation>Two-sample t test</translation>
    </message>
    <message>
        <source>配对资料t检验</source>
        <comment>title</comment>
        <translation>Paired t test</translation>
    </message>
    <message>
        <source>方差分析（F检验）</source>
        <comment>title</comment>
        <translation>One-way ANOVA (F test)</translation>
    </message>
    <message>
        <source>计数资料卡方检验</source>
        <comment>title</comment>
        <translation>Chi-square test for a fourfold table</translation>
    </message>
    <message>
        <source>配对资料卡方检验</source>
        <comment>title</comment>
        <translation>Paired chi-square test</translation>
    </message>
    <message>
        <source>多个样本率卡方检验</source>
        <comment>title</comment>
        <translation>Chi-square test of several rates (R×C table)</translation>
    </message>
    <message>
        <source>直线相关与回归</source>
        <comment>title</comment>
        <translation>Linear correlation and regression</translation>
    </message>
    <message>
        <source>秩和检验及Ridit分析</source>
        <comment>title</comment>
        <translation>Rank-sum test and Ridit analysis</translation>
    </message>
    <message>
        <source>（按回车键或“↓”键输入下一个数据，按右键复制或粘贴数据）</source>
        <comment>title</comment>
        <translation> (Enter/↓: next value; right-click: copy or paste)</translation>
    </message>
</context>
<context>
    <name>vz::ToolbarStrip</name>
    <message>
        <source>导入</source>
        <translation>In</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>vz::TwoSamplePanel</name>
    <message>
        <source>均  数(X1)=</source>
        <translation>Mean (X1)=</translation>
    </message>
    <message>
        <source>标准差(S1)=</source>
        <translation>SD (S1)=</translation>
    </message>
    <message>
        <source>例  数(N1)=</source>
        <translation>Size (N1)=</translation>
    </message>
    <message>
        <source>均  数(X2)=</source>
        <translation>Mean (X2)=</translation>
    </message>
    <message>
        <source>标准差(S2)=</source>
        <translation>SD (S2)=</translation>
    </message>
    <message>
        <source>例  数(N2)=</source>
        <translation>Size (N2)=</translation>
    </message>
    <message>
        <source>结果判断：</source>
        <translation>Result:</translation>
    </message>
</context>
<context>
    <name>vz::UserPrompts</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
</context>
</TS>
