/*
 * Stateless rules that group, size and join what the vehicle choice lists show, and read the
 * device's reply.
 */
#include "devices/CarChoiceRules.h"
#include "widgets/Theme.h"

namespace CarChoiceRules {

BrandGroups groupBrands(const QList<CarBrand>& brands)
{
    BrandGroups groups;
    for (const CarBrand& brand : brands) {
        if (!groups.dataDic.contains(brand.bFirst))
            groups.bFirst.append(brand.bFirst);
        groups.dataDic[brand.bFirst].append(brand);
    }
    return groups;
}

std::optional<int> shrunkHeight(qsizetype count, double screenHeight)
{
    const double rows = double(count) * Theme::rowHeight;
    // With rows of 50 on a screen 667 high the limit is 587: 11 rows shrink to 550, 12 rows need
    // 600 and do not.
    if (rows < screenHeight - 80)
        return int(rows);
    return std::nullopt;
}

QString carID(const QString& brandId, const QString& seriesId, const QString& modelId)
{
    return QStringList { brandId, seriesId, modelId }.join(QLatin1Char(','));
}

bool isTaken(const OptionalText& data)
{
    // Missing or non-numeric text converts to 0 and so does not count as taken.
    return data.value_or(QString()).toInt() == 255;
}

} // namespace CarChoiceRules
