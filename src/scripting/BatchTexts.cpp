/*
 * Supplies the fixed caption and info texts of each batch operation, and builds from them the
 * progress caption and line shown while records are visited.
 */
#include "BatchTexts.h"

namespace dv {

const TBatchTexts& BatchTexts(TBatchOperation operation)
{
    // One row per TBatchOperation, in the enum's order, indexed by its value; Select's two end
    // texts are empty.
    static const TBatchTexts texts[] = {
        {QStringLiteral("脚本合并复制棋谱 - "), QStringLiteral("正在为脚本合并复制棋谱准备数据..."),
         QStringLiteral("脚本合并复制棋谱进行中 - [ 总计:"), QStringLiteral("脚本合并复制棋谱"),
         QStringLiteral(" - 脚本合并复制棋谱完成.")},
        {QStringLiteral("脚本复制棋谱 - "), QStringLiteral("正在为脚本复制棋谱准备数据..."),
         QStringLiteral("脚本复制棋谱进行中 - [ 总计:"), QStringLiteral("脚本复制棋谱"),
         QStringLiteral(" - 脚本复制棋谱完成.")},
        {QStringLiteral("脚本删除棋谱 - "), QStringLiteral("正在为脚本删除棋谱准备数据..."),
         QStringLiteral("脚本删除棋谱进行中 - [ 总计:"), QStringLiteral("脚本删除棋谱"),
         QStringLiteral(" - 脚本删除棋谱完成.")},
        {QStringLiteral("脚本过滤器 - "), QStringLiteral("正在为棋谱脚本过滤器准备数据..."),
         QStringLiteral("脚本过滤器操作进行中 - [ 总计:"), QStringLiteral("脚本过滤器"),
         QStringLiteral(" - 脚本过滤器操作完成.")},
        {QStringLiteral("脚本选择棋谱 - "), QStringLiteral("正在为脚本选择棋谱准备数据..."),
         QStringLiteral("脚本选择棋谱进行中 - [ 总计:"), QString(), QString()},
    };
    return texts[int(operation)];
}

QString BatchProgressLine(TBatchOperation operation, int total, int visited, int matched)
{
    // The progress prefix followed by the total, the visited count and the matches, in that order.
    return BatchTexts(operation).progress + QString::number(total) + QStringLiteral(" / 进度:")
           + QString::number(visited) + QStringLiteral(" / 符合条件:") + QString::number(matched)
           + QStringLiteral(" ]");
}

QString BatchProgressCaption(TBatchOperation operation, const QString& script, int total, int visited)
{
    // Computed in 64 bits so that visited × 100 cannot overflow, e.g. 7 of 9 gives 77; a total of
    // 0 shows 100.
    const int percent = total > 0 ? int(qint64(visited) * 100 / total) : 100;
    return BatchTexts(operation).title + script + QStringLiteral(" - ") + QString::number(percent)
           + QStringLiteral("%");
}

} // namespace dv
