#pragma once
// The events review: one match's event records (DTT) filtered and ordered,
// with the current row's correction (update) and deletion. It works on DTT
// alone and calls no procedure: AKCIJE, the clock row, the players on court
// and the stat lines stay as they were. The window EventsReviewWindow only
// shows what this class decides.

#include "data/EventReview.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace fb {
class Connection;
}
class MatchJournal;

// The filter panel: each choice is the position of the item chosen in its
// list, 0 being the first item ("ALL ACTION TYPES", "ALL", "BOTH").
struct ActionsFilter
{
    QString playerNo; // empty: every player
    int actionType = 0;
    int period = 0;
    int minute = 0;
    int team = 0;
    ActionsOrder order = ActionsOrder::Events;
};

// What the edit panel shows for the current row.
struct ActionEditValues
{
    QString init; // HG
    QString no;   // NODR
    QString ev;   // RES
    QString par;  // PAR1
    int attackType = 0;  // PAR4, 0 when empty
    int defenseType = 0; // DTYPE, 0 when empty
};

class ActionsReview
{
public:
    ActionsReview(fb::Connection &db, int match);

    int match() const { return match_; }

    // The items of the filter lists and the order group, in list order.
    static QStringList actionTypeItems();
    static QStringList periodItems();
    static QStringList minuteItems();
    static QStringList teamItems();
    static QStringList orderItems();
    // The grid's column captions, in the order of ColumnText's columns.
    static QStringList columnCaptions();
    static QString columnText(const ActionRow &row, int column);

    // Reads the rows that pass the filter, in its order, and makes the last
    // one current. A player number that is not a number shows "Player No is
    // not correct!" and changes nothing (answers false).
    bool applyFilter(const ActionsFilter &filter);
    const ActionsFilter &filter() const { return filter_; }

    const std::vector<ActionRow> &rows() const { return rows_; }
    int count() const { return int(rows_.size()); }
    QString countText() const;
    // The current row's position, -1 when there are no rows.
    int current() const { return current_; }
    void setCurrent(int position);
    const ActionRow *currentRow() const;
    ActionEditValues currentEditValues() const;

    // "UPDATE ACTION" with the four boxes of the edit panel: asks, checks,
    // writes HG, RES, NODR, PAR1, I1 and I2 of the current row and commits;
    // then reads the rows again and keeps the same row position. Answers
    // whether the row was changed.
    bool update(const QString &init, const QString &no, const QString &ev, const QString &par);
    // "DELETE ACTION !!!": asks, checks, copies the current row to DTT_DEL
    // and deletes it, takes back the plus-minus of a made shot and commits;
    // then reads the rows again and keeps the same row position. Answers
    // whether the row was deleted.
    bool deleteCurrent();

    // Whether any record was changed since the review was opened: the
    // console then rebuilds what it shows from DTT.
    bool recordsChanged() const { return changed_; }
    // The open match's journal, which receives every correction made here.
    MatchJournal *journal = nullptr;

    // Points made / missed that an event code carries (I1, I2).
    static int madeOf(int code);
    static int missedOf(int code);

private:
    bool readRows();
    void reapply(int position);

    fb::Connection &db_;
    int match_;
    ActionsFilter filter_;
    std::vector<ActionRow> rows_;
    int current_ = -1;
    bool changed_ = false;
};
