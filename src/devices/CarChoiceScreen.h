#pragma once
// What the brand, series, model and confirmation screens share: the list table, its rows and the
// failure shown for a list that did not load.

#include "platform/Localizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "screenbase/FCBaseController.h"

#include <QString>

namespace CarChoiceScreen {

// A plain table on grey, the screen's own width, from y to the screen's height less 64.
TableView* makeTable(ViewController* screen, int y);
// A cell of the reuse identifier with the item's name in its text label.
TableViewCell* nameCell(TableView* table, const QString& identifier, const QString& name);
// A row of the series or model step: the name, and the arrow to the next step.
TableViewCell* stepCell(TableView* table, const QString& name);

// The series and model steps: titled with the name chosen before, "Back", on grey, over a list from
// y 20 that step feeds and answers; its separators come with its rows.
template <typename Step> TableView* setUpStep(Step* step, const QString& title)
{
    step->setTitle(title);
    step->setLeftBackNavigationItem(L(QStringLiteral("Back")));
    step->setGreyBackground();
    TableView* table = makeTable(step, 20);
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    table->setDataSource(step);
    table->setDelegate(step);
    return table;
}
// The lists load without an indicator; a failure raises one and turns it at once into the error.
void showLoadFailure(ViewController* screen, const QString& text);
// Shrinks a short list to its rows and lays the separators; reloads.
void showRows(TableView* table, qsizetype count);
// The brand logo into label, with the placeholder until it has come.
void loadLogo(QLabel* label, const QString& address);

} // namespace CarChoiceScreen
