#pragma once
// What the brand, series, model and confirmation screens share: the list table, its rows and the
// failure shown for a list that did not load.

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QString>

class ViewController;

namespace CarChoiceScreen {

constexpr int kRowHeight = 50;

// A plain table on grey, the screen's own width, from y to the screen's height less 64.
TableView* makeTable(ViewController* screen, int y);
// A cell of the reuse identifier with the item's name in its text label.
TableViewCell* nameCell(TableView* table, const QString& identifier, const QString& name);
// The lists load without an indicator; a failure raises one and turns it at once into the error.
void showLoadFailure(ViewController* screen, const QString& text);
// Shrinks a short list to its rows and lays the separators; reloads.
void showRows(TableView* table, qsizetype count);
// The brand logo into label, with the placeholder until it has come.
void loadLogo(QLabel* label, const QString& address);

} // namespace CarChoiceScreen
