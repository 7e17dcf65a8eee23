#pragma once
// The brand, series and model lists' rules: brands grouped by initial in the order the initials
// first come, short lists shrunk to their rows, and the compound model id.

#include "net/Models.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace CarChoiceRules {

struct BrandGroups
{
    QStringList bFirst;
    QHash<QString, QList<CarBrand>> dataDic;
};

BrandGroups groupBrands(const QList<CarBrand>& brands);
// The table's height for count rows of 50 on a screen of screenHeight: shrunk (and not scrolling)
// when the rows need less than screenHeight - 80, else none (the full height stays).
std::optional<int> shrunkHeight(qsizetype count, double screenHeight);
// "12,345,6789"
QString carID(const QString& brandId, const QString& seriesId, const QString& modelId);
// The confirmation's reply: only 255 means the device took the model.
bool isTaken(const OptionalText& data);

} // namespace CarChoiceRules
