/*
 * Loading the view builds the table and requests the command list; the reply fills m_dataArray,
 * from which the table callbacks read by row. Choosing a row copies its command to m_data and
 * leads to pushParameter, directly or by way of the password prompt. The vehicle must be set
 * before the view loads, since the request reads it then.
 */
#include "commands/InstructionViewController.h"

#include "commands/CommandRules.h"
#include "commands/ParameterViewController.h"
#include "net/ApiRequest.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "store/TSystemConfig.h"
#include "widgets/PasswordPrompt.h"

#include <QLabel>

InstructionViewController::InstructionViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void InstructionViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Command")));
    addSideMenuOrBackNavigationItem();
    setGreyBackground();
    m_tableView = new TableView(TableView::Style::Plain, view());
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    requestCommands();
}

void InstructionViewController::viewDidLayoutSubviews()
{
    // The table is null until viewDidLoad has built it, and again if its widget is destroyed.
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

void InstructionViewController::requestCommands()
{
    ApiRequest::dogetCommanList(
        this, TSystemConfig::sharedInstance()->userId(), m_car ? m_car->imei : std::nullopt,
        [this](const CommanListDataPackage& reply) {
            // The list is replaced before the reload, because the table takes its row count and
            // texts from it.
            m_dataArray = reply.data;
            m_tableView->reloadData();
        },
        [this](const ApiFailure& failure) { addNoDataTipToParent(CommandRules::listFailureTip(failure), view()); });
}

int InstructionViewController::numberOfRowsInSection(TableView*, int)
{
    return int(m_dataArray.size());
}

double InstructionViewController::heightForRowAtIndexPath(TableView*, const IndexPath&)
{
    return kRowHeight;
}

TableViewCell* InstructionViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell");
    TableViewCell* cell = tableView->dequeueReusableCell(identifier);
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Default, identifier);
        // Plain text keeps a command name that contains markup from being rendered as rich text.
        // Setting it once is enough, as a reused cell keeps it.
        cell->textLabel()->setTextFormat(Qt::PlainText);
    }
    // value gives a default command for a row outside the list, where at would assert.
    cell->textLabel()->setText(m_dataArray.value(indexPath.row).codeName);
    return cell;
}

void InstructionViewController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    tableView->deselectRow(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= m_dataArray.size())
        return;
    // A copy, so a list that is replaced while the prompt is up does not change the chosen
    // command.
    m_data = m_dataArray.at(indexPath.row);
    if (CommandRules::asksPassword(m_data))
        inputPassword();
    else
        pushParameter(m_data);
}

void InstructionViewController::inputPassword()
{
    // The command is read when the callback runs, not when the prompt opens, so m_data must stay
    // unchanged until then.
    m_box = PasswordPrompt::ask(L(QStringLiteral("Enter password")), this, [this] { pushParameter(m_data); });
}

void InstructionViewController::pushParameter(const CommanListData& command)
{
    // Checked before the new screen is created, so none is left without an owner when there is no
    // stack.
    NavigationController* stack = navigationController();
    if (!stack)
        return;
    auto* parameter = new ParameterViewController;
    // Command and vehicle are set before the push, so the screen has them when it loads.
    parameter->setComman(command);
    if (m_car)
        parameter->setCar(*m_car);
    stack->pushViewController(parameter, true);
}
