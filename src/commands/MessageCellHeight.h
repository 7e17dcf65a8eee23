#pragma once
// The command history's result sentences and row heights, class-level only.

#include "store/SendCmdData.h"

#include <QFont>
#include <QString>

#include <optional>

class MessageCellHeight
{
public:
    static constexpr int kTextFontSize = 12;

    // The row for a record: its sentence, then its answer when it has one.
    static double heightForCommunityCell(const SendCmdData& record);
    // The sentence that explains a result code text for the command cmd.
    static QString getErrorCode(const std::optional<QString>& why, const std::optional<QString>& cmd);
    // The sentence a record shows. A failed send whose code reads 1 (a reply that did not fit) is
    // explained as an unknown error, not as a send still under way.
    static QString sentence(const SendCmdData& record);

    // The width at which the sentence and the answer wrap: the labels' own width.
    static double textWidth();
    // The labels' font, and text as they show it: a word wider than them may break anywhere.
    static QFont textFont();
    static QString wrappable(const QString& text);
    // The height text needs in the labels' font at textWidth(), whole points.
    static double textHeight(const QString& text);
};
