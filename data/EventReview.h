#pragma once
// The event records of one match as the events review lists and corrects
// them: a selection in an order, a record's correction, and whether a record
// is still the one shown. Only DTT is read and written; none commits.

#include <QString>

#include <optional>
#include <vector>

namespace fb {
class Connection;
}

// The order of the listed records.
enum class ActionsOrder { Events, Players, Periods, ActionTypes };

// One listed record; a null column is an empty optional.
struct ActionRow
{
    std::optional<int> RBAction, HG, NODr, P, M, DTYPE, RES, PAR1, PAR4, I1, I2, LGType, ISBONUS, PAR2;
    std::optional<QString> S1;
};

// The records listed: each test given narrows the list.
struct ReviewSelection
{
    std::optional<int> player; // NODR
    std::optional<int> side;   // HG
    std::optional<int> code;   // RES
    std::optional<int> period; // P
    std::optional<int> clockMinute; // M
    ActionsOrder order = ActionsOrder::Events;
};

// What a correction writes into a record.
struct RecordCorrection
{
    int side = 0, code = 0, player = 0, parameter = 0;
    int pointsMade = 0, pointsMissed = 0;
};

class EventReviewStore
{
public:
    EventReviewStore(fb::Connection &db, int match) : db_(db), match_(match) {}

    std::vector<ActionRow> rows(const ReviewSelection &selection);
    // Corrects the record of the row's number when it still carries the
    // row's stamp (S1); answers how many records changed.
    int correct(const ActionRow &row, const RecordCorrection &correction);
    // How many records still carry the row's number, code, side, clock and
    // player (nulls matching nulls).
    int countAsShown(const ActionRow &row);

private:
    fb::Connection &db_;
    int match_;
};
