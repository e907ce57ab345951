/*
 * Picks and converts interface text for the simplified or traditional Chinese interface. Each
 * operation has a form taking the language and one that asks RegData at every call, so a language
 * change in the settings applies to the next call. Vocabulary conversion swaps whole words before
 * converting characters; ToInterfaceScript and ApplyAutoCode convert characters only.
 */
#include "InterfaceLanguage.h"

#include "RegData.h"
#include "ScriptConversion.h"

namespace dv {

namespace {

// Replaced one pair after another on the running text, so a later pair also sees what earlier
// pairs produced.
constexpr TVocabularyPair Vocabulary[] = {
    {u"资源管理器", u"檔案總管"}, {u"文件夹", u"資料夾"}, {u"回收站", u"資源回收筒"}, {u"复制", u"複製"},
    {u"剪切", u"剪下"},           {u"粘贴", u"貼上"},     {u"搜索", u"搜尋"},         {u"文件", u"檔案"},
    {u"查看", u"檢視"},           {u"联机", u"連線"},     {u"帮助", u"說明"},         {u"打开", u"開啟"},
    {u"保存", u"储存"},           {u"属性", u"內容"},     {u"撤销", u"復原"},         {u"查找", u"尋找"},
    {u"内容(&C)", u"說明主題(&C)"}, {u"主页", u"首頁"},   {u"列表", u"清單"},         {u"退出", u"結束"},
    {u"鼠标", u"滑鼠"},           {u"导入", u"匯入"},     {u"导出", u"匯出"},         {u"内存", u"記憶體"},
    {u"软件", u"軟體"},           {u"光标", u"遊標"},     {u"硬盘", u"硬碟"},         {u"分辨率", u"解析度"},
    {u"字体", u"字型"},           {u"字段", u"欄位"},     {u"缺省", u"預設"},         {u"默认", u"預設"},
    {u"网络", u"網路"},           {u"程序", u"程式"},     {u"滚动条", u"卷動條"},     {u"前缀", u"首碼"},
    {u"后缀", u"尾碼"},           {u"存盘", u"存檔"},     {u"链接", u"連結"},         {u"创建", u"建立"},
    {u"图像", u"映像"},           {u"文本", u"文字"},     {u"窗口", u"視窗"},         {u"设置", u"設定"},
    {u"工具栏", u"工具列"},       {u"状态条", u"狀態列"}, {u"剪贴板", u"剪貼簿"},     {u"支持", u"支援"},
};

// Asked at each call; the language is not cached.
TLanguage interfaceLanguage()
{
    return RegData().InterfaceLanguage();
}

} // namespace

// Any language other than the two Chinese ones takes the default branch; with an empty english it
// gets the simplified text.
QString TextByLanguage(TLanguage language, const QString& simplified, const QString& traditional,
                       const QString& english)
{
    switch (language) {
    case lgSimplified:
        return simplified;
    case lgTraditional:
        return traditional;
    default:
        return english.isEmpty() ? simplified : english;
    }
}

QString TextByLanguage(const QString& simplified, const QString& traditional, const QString& english)
{
    return TextByLanguage(interfaceLanguage(), simplified, traditional, english);
}

QString ToInterfaceScript(TLanguage language, const QString& text)
{
    // Every language but traditional converts to simplified.
    return language == lgTraditional ? ToTraditionalChars(text) : ToSimplifiedChars(text);
}

QString ToInterfaceScript(const QString& text)
{
    return ToInterfaceScript(interfaceLanguage(), text);
}

QString InterfaceScriptName(TLanguage language)
{
    // Follows the same split as ToInterfaceScript, so languages that convert alike share one name.
    return language == lgTraditional ? QStringLiteral("traditional") : QStringLiteral("simplified");
}

QString InterfaceScriptName() { return InterfaceScriptName(interfaceLanguage()); }

QString ApplyAutoCode(TLanguage language, bool autoCode, const QString& text)
{
    return autoCode ? ToInterfaceScript(language, text) : text;
}

QString ApplyAutoCode(const QString& text)
{
    // The AutoCode switch is read from the settings at each call.
    return ApplyAutoCode(interfaceLanguage(), RegData().Read(rkAutoCode), text);
}

std::span<const TVocabularyPair> InterfaceVocabulary()
{
    return Vocabulary;
}

QString ToInterfaceVocabulary(TLanguage language, const QString& text)
{
    // Other interfaces get the text back without any character conversion.
    if (language != lgTraditional)
        return text;
    QString result = text;
    // The words are swapped before ToTraditionalChars, because the simplified words match only
    // while the text is still in simplified characters.
    for (const TVocabularyPair& pair : Vocabulary)
        result.replace(QString::fromUtf16(pair.simplified), QString::fromUtf16(pair.traditional), Qt::CaseSensitive);
    return ToTraditionalChars(result);
}

QString ToInterfaceVocabulary(const QString& text)
{
    return ToInterfaceVocabulary(interfaceLanguage(), text);
}

QStringList ConvertWindowTexts(TLanguage language, const QStringList& texts)
{
    // The same list comes back unchanged for any other interface.
    if (language != lgTraditional)
        return texts;
    QStringList converted;
    converted.reserve(texts.size());
    for (const QString& text : texts)
        converted.append(ToInterfaceVocabulary(language, text));
    return converted;
}

QStringList ConvertWindowTexts(const QStringList& texts)
{
    return ConvertWindowTexts(interfaceLanguage(), texts);
}

QString InterfaceFontName(TLanguage language)
{
    return language == lgTraditional ? QStringLiteral("細明體") : QStringLiteral("宋体");
}

QString InterfaceFontName()
{
    return InterfaceFontName(interfaceLanguage());
}

} // namespace dv
