/*
 * Builds the reference tables once, in the constructor, and answers lookups from them by scanning.
 * Brands, series and models are three flat lists of JSON rows tied together by "fid", the id of
 * the parent row; alert sub-kinds point to their kind through "parentId" in the same way. Ids are
 * composed from the parent's id and a position, so the order of the names passed to addBrand and
 * addAlertKind decides them. After construction the tables stay as they are, and the lookups hand
 * out copies.
 */
#include "DemoCatalog.h"

#include "BrandLogoApi.h"
#include "JsonRows.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// One row shape serves three levels, told apart by type: "1" for a brand, whose fid is "0", "2"
// for a series and "3" for a model.
QJsonObject catalogRow(const QString& id, const QString& fid, const QString& name, const QString& type, int order)
{
    return { { u"enabledFlag"_s, u"1"_s }, { u"fid"_s, fid }, { u"id"_s, id }, { u"name"_s, name },
        { u"seriesOrder"_s, QString::number(order) }, { u"seriesState"_s, u"1"_s }, { u"type"_s, type } };
}

// Keeps the order of the table, and gives an empty array for a parent that is unknown or has no
// rows.
QJsonArray rowsWithParent(const QList<QJsonObject>& rows, const QString& parentKey, const QString& parentId)
{
    QJsonArray matching;
    for (const QJsonObject& row : rows) {
        if (row.value(parentKey).toString() == parentId)
            matching.append(row);
    }
    return matching;
}

// Both the id and the parent have to match in the same row, so a real id under the wrong parent
// does not count.
bool hasRow(const QList<QJsonObject>& rows, const QString& id, const QString& parentId)
{
    return std::any_of(rows.cbegin(), rows.cend(), [&](const QJsonObject& row) {
        return row.value(u"id"_s).toString() == id && row.value(u"fid"_s).toString() == parentId;
    });
}

// Every series gets these same models. The position here becomes the last digit of a model id, so
// a new name belongs at the end if existing ids are to keep their meaning.
const QStringList modelNames {
    u"2024款 标准版"_s,
    u"2024款 豪华版"_s,
    u"2023款 舒适版"_s,
};

} // namespace

DemoCatalog::DemoCatalog()
{
    // Ids are used outside this table: the demo car is seeded with "6,601,6011", which has to
    // remain the first model of the first series of brand 6.
    addBrand("1", "A", "奥迪", { "A4L", "A6L", "Q5L" });
    addBrand("2", "B", "宝马", { "3系", "5系", "X3" });
    addBrand("3", "B", "本田", { "雅阁", "思域", "CR-V" });
    addBrand("4", "B", "比亚迪", { "汉", "秦PLUS", "宋PLUS" });
    addBrand("5", "D", "大众", { "帕萨特", "速腾", "途观L" });
    addBrand("6", "F", "丰田", { "凯美瑞", "卡罗拉", "RAV4荣放" });
    addBrand("7", "F", "福特", { "蒙迪欧", "福克斯" });
    addBrand("8", "R", "日产", { "天籁", "轩逸" });

    addAlertKind("1", "门窗报警", { "左前门", "右前门", "左后门", "右后门", "后备箱", "车窗未关" });
    addAlertKind("2", "防盗报警", { "震动报警", "非法点火", "非法开门" });
    addAlertKind("3", "电源报警", { "低电压", "断电报警" });
    addAlertKind("4", "驾驶行为", { "超速", "急加速", "急减速", "怠速" });

    // The values follow the member order of Command, and all of them are strings, so a swapped
    // pair would still compile. Codes with a "%S" have "1" or "2" as param, the others "0".
    m_commands = {
        { "111#", "设防", "Arm", "0", "远程设防", "Arm the vehicle remotely", "0", "" },
        { "000#", "撤防", "Disarm", "0", "远程撤防", "Disarm the vehicle remotely", "1", "" },
        { "SPKS#", "寻车", "Find vehicle", "0", "车辆鸣笛闪灯", "The vehicle sounds its horn and flashes", "0", "" },
        { "WHERE#", "位置查询", "Query position", "0", "设备回复当前位置", "The device answers with its position", "0",
            "" },
        { "RELAY,%S#", "断油断电", "Oil and power", "1", "1：断开油电，0：恢复油电", "1: cut oil and power, 0: restore",
            "1", "1" },
        { "TIMER,%S#", "上传间隔", "Upload interval", "1", "上传间隔秒数，10-300",
            "Upload interval in seconds, 10 to 300", "0", "30" },
        { "SOS,A,%S#", "SOS号码", "SOS number", "1", "填写接收报警的手机号", "Phone number that receives alerts", "0",
            "" },
        { "APN,%S#", "设置APN", "Set APN", "2", "留空使用默认APN", "Leave empty for the default APN", "0", "cmnet" },
        { "RESET#", "重启设备", "Restart device", "0", "设备将在一分钟内重启", "The device restarts within a minute",
            "1", "" },
    };
}

void DemoCatalog::addBrand(
    const QString& id, const QString& initial, const QString& name, const QStringList& seriesNames)
{
    // The size is read before the append, so the first brand gets order 1.
    QJsonObject brand = catalogRow(id, u"0"_s, name, u"1"_s, int(m_brands.size()) + 1);
    brand.insert(u"bFirst"_s, initial);
    m_brands.append(brand);
    for (int s = 0; s < seriesNames.size(); ++s) {
        // The position is padded to two digits: the first series of brand "6" is "601", and its
        // second model below becomes "6012".
        const QString seriesId = id + QString::number(s + 1).rightJustified(2, '0');
        QJsonObject series = catalogRow(seriesId, id, seriesNames.at(s), u"2"_s, s + 1);
        series.insert(u"bFirst"_s, initial);
        m_series.append(series);
        for (int m = 0; m < modelNames.size(); ++m) {
            m_models.append(catalogRow(seriesId + QString::number(m + 1), seriesId,
                seriesNames.at(s) + ' ' + modelNames.at(m), u"3"_s, m + 1));
        }
    }
}

void DemoCatalog::addAlertKind(const QString& id, const QString& name, const QStringList& subKindNames)
{
    // As with brands, the index comes from the size before the append and starts at 1.
    m_alertKinds.append({ { u"enabledFlag"_s, u"1"_s }, { u"id"_s, id },
        { u"index"_s, QString::number(m_alertKinds.size() + 1) }, { u"value"_s, name } });
    for (int i = 0; i < subKindNames.size(); ++i) {
        // The sixth sub-kind of kind "1" gets the id "16". Ids stay distinct as long as the kind
        // ids have a single digit.
        m_alertSubKinds.append({ { u"enabledFlag"_s, u"1"_s }, { u"id"_s, id + QString::number(i + 1) },
            { u"index"_s, QString::number(i + 1) }, { u"parentId"_s, id }, { u"value"_s, subKindNames.at(i) } });
    }
}

QJsonArray DemoCatalog::series(const QString& brandId) const
{
    return rowsWithParent(m_series, u"fid"_s, brandId);
}

QJsonArray DemoCatalog::models(const QString& seriesId) const
{
    return rowsWithParent(m_models, u"fid"_s, seriesId);
}

bool DemoCatalog::containsModel(const QString& brandId, const QString& seriesId, const QString& modelId) const
{
    // Checks both links of the chain: "6,601,6011" holds, while "5,601,6011" fails because series
    // 601 has brand 6 as its parent.
    return hasRow(m_series, seriesId, brandId) && hasRow(m_models, modelId, seriesId);
}

QJsonArray DemoCatalog::brands(const QString& serverRoot) const
{
    QJsonArray rows;
    // The row is copied on purpose: "ico" depends on the serverRoot of this call and must not end
    // up in the stored brand.
    for (QJsonObject brand : m_brands) {
        brand.insert(u"ico"_s, BrandLogoApi::logoAddress(serverRoot, brand.value(u"id"_s).toString()));
        rows.append(brand);
    }
    return rows;
}

QString DemoCatalog::modelTitle(const QString& compoundId) const
{
    const QStringList ids = compoundId.split(u',');
    if (ids.size() != 3 || !containsModel(ids.at(0), ids.at(1), ids.at(2)))
        return {};
    // The search cannot come up empty, since containsModel has just found a row with this id.
    const auto model = std::find_if(m_models.cbegin(), m_models.cend(),
        [&](const QJsonObject& row) { return row.value(u"id"_s).toString() == ids.at(2); });
    // The model's name already begins with the series, so only the brand is put in front:
    // "6,601,6011" gives "丰田 凯美瑞 2024款 标准版".
    return brandName(ids.at(0)) + u' ' + model->value(u"name"_s).toString();
}

QString DemoCatalog::brandName(const QString& brandId) const
{
    for (const QJsonObject& brand : m_brands) {
        if (brand.value(u"id"_s).toString() == brandId)
            return brand.value(u"name"_s).toString();
    }
    // Callers take the empty name as the sign of an unknown brand; the logo route answers 404 on
    // it.
    return {};
}

QJsonArray DemoCatalog::alertKinds() const
{
    return JsonRows::toArray(m_alertKinds);
}

QSet<QString> DemoCatalog::allAlertSubKindIds() const
{
    QSet<QString> ids;
    for (const QJsonObject& subKind : m_alertSubKinds)
        ids.insert(subKind.value(u"id"_s).toString());
    return ids;
}

QList<QJsonObject> DemoCatalog::alertSubKinds(const QString& kindId) const
{
    QList<QJsonObject> subKinds;
    std::copy_if(m_alertSubKinds.cbegin(), m_alertSubKinds.cend(), std::back_inserter(subKinds),
        [&](const QJsonObject& subKind) { return subKind.value(u"parentId"_s).toString() == kindId; });
    return subKinds;
}

bool DemoCatalog::containsAlertKind(const QString& kindId) const
{
    return std::any_of(m_alertKinds.cbegin(), m_alertKinds.cend(),
        [&](const QJsonObject& kind) { return kind.value(u"id"_s).toString() == kindId; });
}

QJsonArray DemoCatalog::commands(bool chinese) const
{
    QJsonArray rows;
    for (int i = 0; i < m_commands.size(); ++i) {
        const Command& command = m_commands.at(i);
        // The id is the position in the list, counted from 1, so inserting a command shifts the
        // ids of those after it.
        rows.append(QJsonObject { { u"code"_s, command.code },
            { u"codeName"_s, chinese ? command.zhName : command.enName }, { u"id"_s, QString::number(i + 1) },
            { u"param"_s, command.param }, { u"remarks"_s, chinese ? command.zhRemarks : command.enRemarks },
            { u"isUsePwd"_s, command.isUsePwd }, { u"defualtCode"_s, command.defualtCode } });
    }
    return rows;
}
