#pragma once
// The fixed reference data of the demo world: car brands, series and models, alert kinds and the
// commands a device offers. Rows are kept in their JSON form.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

class DemoCatalog
{
public:
    DemoCatalog();

    // Brand rows whose "ico" is the brand's logo on the server at serverRoot.
    QJsonArray brands(const QString& serverRoot) const;
    // Series of a brand, models of a series (by the parent's id).
    QJsonArray series(const QString& brandId) const;
    QJsonArray models(const QString& seriesId) const;
    bool containsModel(const QString& brandId, const QString& seriesId, const QString& modelId) const;
    QString brandName(const QString& brandId) const;
    // The name of a car model as people say it, brand first ("丰田 卡罗拉 2024款 标准版"), from its
    // brand, series and model ids joined by commas; empty for ids the catalog does not hold.
    QString modelTitle(const QString& compoundId) const;

    QJsonArray alertKinds() const;
    // Sub-kinds of an alert kind, without their per-vehicle "isCheck".
    QList<QJsonObject> alertSubKinds(const QString& kindId) const;
    QSet<QString> allAlertSubKindIds() const;
    bool containsAlertKind(const QString& kindId) const;

    // Command rows in Chinese or in English.
    QJsonArray commands(bool chinese) const;

private:
    struct Command
    {
        QString code;
        QString zhName;
        QString enName;
        QString param;
        QString zhRemarks;
        QString enRemarks;
        QString isUsePwd;
        QString defualtCode;
    };

    void addBrand(const QString& id, const QString& initial, const QString& name, const QStringList& seriesNames);
    void addAlertKind(const QString& id, const QString& name, const QStringList& subKindNames);

    QList<QJsonObject> m_brands;
    QList<QJsonObject> m_series;
    QList<QJsonObject> m_models;
    QList<QJsonObject> m_alertKinds;
    QList<QJsonObject> m_alertSubKinds;
    QList<Command> m_commands;
};
