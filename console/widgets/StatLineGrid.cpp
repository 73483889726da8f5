/*
 * Wraps a PlayerTableView over the model's stat-line columns, with an "Actors Only" box that sets
 * the view's filter to marked rows only, marked through LineActorRole. refresh copies one side's
 * lines, totals and set of actors from StatLines into the model. While the widget is hidden,
 * refreshWhenShown only marks it stale, and the next showEvent refreshes it and refits the
 * columns.
 */
#include "console/widgets/StatLineGrid.h"

#include "console/SideStatsModel.h"
#include "console/widgets/PlayerTableView.h"
#include "data/StatLines.h"

#include <QCheckBox>
#include <QVBoxLayout>

StatLineGrid::StatLineGrid(SideStatsModel &model, StatLines &source, QWidget *parent)
    : QWidget(parent),
      view(new PlayerTableView(model, SideStatsModel::Group::StatLines, SideStatsModel::LineActorRole)),
      actorsOnly(new QCheckBox(QStringLiteral("Actors Only"))), model_(model), source_(source)
{
    // The tooltip text depends on whether the model's side is 1.
    view->setToolTip(model.side() == 1 ? QStringLiteral("Statistika domace ekipe")
                                       : QStringLiteral("Statistika gostujuce ekipe"));
    actorsOnly->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(actorsOnly);
    layout->addWidget(view, 1);
    connect(actorsOnly, &QCheckBox::toggled, this, [this](bool on) { view->filter().setMarkedOnly(on); });
}

void StatLineGrid::refreshWhenShown()
{
    if (isVisible())
        refresh();
    else
        stale_ = true;
}

void StatLineGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (stale_) {
        // What changed meanwhile may include corrections: fitted anew.
        refresh();
        // The view's widenFor only grows columns, so after a stale refresh the columns are fitted
        // anew and can also narrow.
        view->fitColumns();
    }
}

void StatLineGrid::refresh()
{
    // Cleared first, so a refresh for any reason satisfies a pending show.
    stale_ = false;
    const Side side(model_.side());
    QSet<int> actors;
    for (const StatLine &line : source_.actorLines(side))
        actors.insert(line.DRES);
    // The totals always cover every line of the side.
    model_.setStatLines(source_.lines(side), source_.totals(side), actors);
}
