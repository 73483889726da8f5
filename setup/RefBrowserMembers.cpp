/*
 * Builds the fixed descriptions of the nine reference browsers: form name, caption, table object,
 * key column, the word used in messages, grid columns, search choices, edit fields and the
 * optional extras (strip colour, picture, usage rule, unique-name rule, league list). makeMembers
 * builds them all into one map the first time member() is called, and member() hands out
 * references into that static map, which stay valid for the rest of the program. Referees,
 * delegates and statisticians come from one shared person builder and differ in their table, key,
 * message word, strip colour and the match columns that name them. RefBrowserLogic reads these
 * descriptions to open its table, build messages, fill drop-downs and decide deletions.
 */
#include "setup/RefBrowserMembers.h"

#include <QMap>

namespace {

using Kind = EditField::Kind;

// The club drop-down shared by coaches and players: tTea keyed by ID_KLUB and named by NAZIV, the
// name going to the TEAMNAME column, which both grids show.
const LookupList Clubs{QStringLiteral("tTea"), QStringLiteral("ID_KLUB"), QStringLiteral("NAZIV"),
                       QStringLiteral("TEAMNAME")};

// Fills the six values every browser has; columns, searches, edit fields and extras are left
// default for the caller to set.
BrowserMember member(BrowserKind kind, QString form, QString caption, QString tableObject, QString key, QString word)
{
    BrowserMember m;
    m.kind = kind;
    m.formName = std::move(form);
    m.caption = std::move(caption);
    m.tableObject = std::move(tableObject);
    m.keyColumn = std::move(key);
    m.entityWord = std::move(word);
    return m;
}

// Referees, delegates and statisticians differ only in their table.
BrowserMember person(BrowserKind kind, const char *form, const char *caption, const char *tableObject,
                     const char *key, const char *word, QStringList usedAs, std::optional<QColor> strip)
{
    BrowserMember m = member(kind, QString::fromLatin1(form), QString::fromLatin1(caption),
                             QString::fromLatin1(tableObject), QString::fromLatin1(key), QString::fromLatin1(word));
    // The key column comes last in the grid and is read back from m after it was set above.
    m.columns = {{QStringLiteral("Surname"), QStringLiteral("PREZIME")},
                 {QStringLiteral("Name"), QStringLiteral("IME")},
                 {QStringLiteral("Resident Place"), QStringLiteral("GRAD")},
                 {QStringLiteral("Mark"), QStringLiteral("MAINID")},
                 {QStringLiteral("ID"), m.keyColumn}};
    // The first search choice looks at surname and name together, the second at the place alone.
    m.searches = {{QStringLiteral("By Name/Surname"), {QStringLiteral("PREZIME"), QStringLiteral("IME")}},
                  {QStringLiteral("By Resident Place"), {QStringLiteral("GRAD")}}};
    m.editFields = {{QStringLiteral("SURNAME:"), QStringLiteral("PREZIME")},
                    {QStringLiteral("NAME:"), QStringLiteral("IME")},
                    {QStringLiteral("Resident Place:"), QStringLiteral("GRAD")},
                    {QStringLiteral("Mark:"), QStringLiteral("MAINID"), Kind::Integer}};
    // Only statisticians pass a colour; referees and delegates pass nullopt.
    m.stripColour = strip;
    // The usage rule checked before deleting: the match table UTAKMICA with the columns that name
    // this kind of person, e.g. three referee columns but one delegate column.
    m.usage = RowUsage{QStringLiteral("UTAKMICA"), std::move(usedAs), QStringLiteral("ID_UTAKMICA")};
    return m;
}

BrowserMember coaches()
{
    BrowserMember m = member(BrowserKind::Coaches, QStringLiteral("TTraFrm"), QStringLiteral("COACHES"),
                    QStringLiteral("tTra"), QStringLiteral("ID_TRENER"), QStringLiteral("TRAINER"));
    m.columns = {{QStringLiteral("Surname"), QStringLiteral("PREZIME")},
                 {QStringLiteral("Name"), QStringLiteral("IME")},
                 {QStringLiteral("Team"), QStringLiteral("TEAMNAME")},
                 {QStringLiteral("Role"), QStringLiteral("POSNAME")},
                 {QStringLiteral("ID"), QStringLiteral("ID_TRENER")}};
    m.searches = {{QStringLiteral("By Name/Surname"), {QStringLiteral("PREZIME"), QStringLiteral("IME")}},
                  {QStringLiteral("By Team"), {QStringLiteral("TEAMNAME")}}};
    m.editFields = {{QStringLiteral("SURNAME:"), QStringLiteral("PREZIME")},
                    {QStringLiteral("NAME:"), QStringLiteral("IME")},
                    {QStringLiteral("TEAM:"), QStringLiteral("ID_KLUB"), Kind::Lookup, Clubs},
                    {QStringLiteral("Role:"), QStringLiteral("ID_POL"), Kind::Lookup,
                     {QStringLiteral("tRol"), QStringLiteral("ID_POL"), QStringLiteral("POLOZAJ"),
                      QStringLiteral("POSNAME")}}};
    m.stripColour = QColor(180, 220, 220);
    // A coach counts as used when named as either team's coach in a match.
    m.usage = RowUsage{QStringLiteral("UTAKMICA"), {QStringLiteral("ID_TRENER1"), QStringLiteral("ID_TRENER2")},
                       QStringLiteral("ID_UTAKMICA")};
    return m;
}

BrowserMember leagues()
{
    BrowserMember m = member(BrowserKind::Leagues, QStringLiteral("TLeaFrm"), QStringLiteral("LEAGUES"), QStringLiteral("tLea"),
                    QStringLiteral("ID_LIGA"), QStringLiteral("LEAGUE"));
    m.columns = {{QStringLiteral("Name"), QStringLiteral("NAZIV")},
                 {QStringLiteral("Symbol"), QStringLiteral("OZNAKA")},
                 {QStringLiteral("TYPE"), QStringLiteral("LIGTUR")},
                 {QStringLiteral("Mark"), QStringLiteral("MAINID")},
                 {QStringLiteral("ID"), QStringLiteral("ID_LIGA")}};
    m.searches = {{QStringLiteral("By Name"), {QStringLiteral("NAZIV")}},
                  {QStringLiteral("By Symbol"), {QStringLiteral("OZNAKA")}}};
    m.editFields = {{QStringLiteral("NAME:"), QStringLiteral("NAZIV")},
                    {QStringLiteral("Symbol:"), QStringLiteral("OZNAKA")},
                    {QStringLiteral("TYPE:"), QStringLiteral("LIGTUR"), Kind::Integer},
                    {QStringLiteral("Mark:"), QStringLiteral("MAINID"), Kind::Integer},
                    {QStringLiteral("Image:"), QStringLiteral("LOGO"), Kind::Picture}};
    m.firstEditField = 1;
    m.stripColour = QColor(220, 180, 220);
    m.picture = PictureExtra{QStringLiteral("LOGO"), QStringLiteral("Load Image ..."), QStringLiteral("Clear Image")};
    m.usage = RowUsage{QStringLiteral("UTAKMICA"), {QStringLiteral("ID_LIGA")}, QStringLiteral("ID_UTAKMICA")};
    // The name must be unique among all leagues; with no scope column the scope words are empty.
    m.uniqueName = UniqueName{{QStringLiteral("NAZIV")}, QString(), QString()};
    return m;
}

BrowserMember roles()
{
    BrowserMember m = member(BrowserKind::CoachRoles, QStringLiteral("TRolFrm"), QStringLiteral("COACH ROLES"),
                    QStringLiteral("tRol"), QStringLiteral("ID_POL"), QStringLiteral("ROLE"));
    m.columns = {{QStringLiteral("Role"), QStringLiteral("POLOZAJ")}, {QStringLiteral("ID"), QStringLiteral("ID_POL")}};
    // Roles have no searches and no usage rule, so their browser offers no search and deletes
    // without counting matches.
    m.editFields = {{QStringLiteral("ROLE:"), QStringLiteral("POLOZAJ")}};
    return m;
}

BrowserMember teams()
{
    BrowserMember m = member(BrowserKind::Teams, QStringLiteral("TTeaFrm"), QStringLiteral("TEAMS"), QStringLiteral("tTea"),
                    QStringLiteral("ID_KLUB"), QStringLiteral("TEAM"));
    m.columns = {{QStringLiteral("Name"), QStringLiteral("NAZIV")},
                 {QStringLiteral("Mark"), QStringLiteral("MAINID")},
                 {QStringLiteral("LEAGUE"), QStringLiteral("LEANAME")},
                 {QStringLiteral("ID"), QStringLiteral("ID_KLUB")},
                 {QStringLiteral("IDENTIFICATION"), QStringLiteral("EBR")}};
    m.searches = {{QStringLiteral("By Name"), {QStringLiteral("NAZIV")}}};
    m.editFields = {{QStringLiteral("NAME:"), QStringLiteral("NAZIV")},
                    {QStringLiteral("Mark:"), QStringLiteral("MAINID"), Kind::Integer},
                    {QStringLiteral("League:"), QStringLiteral("ID_LIGA"), Kind::Lookup,
                     {QStringLiteral("tLea"), QStringLiteral("ID_LIGA"), QStringLiteral("NAZIV"),
                      QStringLiteral("LEANAME")}},
                    {QStringLiteral("Team Identification:"), QStringLiteral("EBR")},
                    {QStringLiteral("Emblem:"), QStringLiteral("AMBLEM"), Kind::Picture}};
    m.stripColour = QColor(160, 180, 220);
    m.picture = PictureExtra{QStringLiteral("AMBLEM"), QStringLiteral("Load Emblem ..."), QStringLiteral("Clear Emblem")};
    // Makes RefBrowserLogic open and refresh its leagues table for this browser.
    m.leaguesList = true;
    // One club may play in several leagues, one row in each.
    m.uniqueName = UniqueName{{QStringLiteral("NAZIV")}, QStringLiteral("ID_LIGA"), QStringLiteral(" in this league"),
                              QStringLiteral("LIGA")};
    m.usage = RowUsage{QStringLiteral("UTAKMICA"), {QStringLiteral("ID_KLUB1"), QStringLiteral("ID_KLUB2")},
                       QStringLiteral("ID_UTAKMICA")};
    return m;
}

BrowserMember players()
{
    BrowserMember m = member(BrowserKind::Players, QStringLiteral("TPlaFrm"), QStringLiteral("PLAYERS"), QStringLiteral("tPla"),
                    QStringLiteral("ID_IGRAC"), QStringLiteral("PLAYER"));
    m.columns = {{QStringLiteral("Surname"), QStringLiteral("PREZIME")},
                 {QStringLiteral("Name"), QStringLiteral("IME")},
                 {QStringLiteral("Team"), QStringLiteral("TEAMNAME")},
                 {QStringLiteral("IDENTIFICATION"), QStringLiteral("EBR")},
                 {QStringLiteral("Position"), QStringLiteral("POSNAME")},
                 {QStringLiteral("Birth Date"), QStringLiteral("DAT_RODJ")},
                 {QStringLiteral("Weight"), QStringLiteral("TEZINA")},
                 {QStringLiteral("Height"), QStringLiteral("VISINA")},
                 {QStringLiteral("Mark"), QStringLiteral("MAINID")},
                 {QStringLiteral("ID"), QStringLiteral("ID_IGRAC")}};
    m.searches = {{QStringLiteral("By Name/Surname"), {QStringLiteral("PREZIME"), QStringLiteral("IME")}},
                  {QStringLiteral("By Team"), {QStringLiteral("TEAMNAME")}}};
    m.editFields = {{QStringLiteral("SURNAME:"), QStringLiteral("PREZIME")},
                    {QStringLiteral("NAME:"), QStringLiteral("IME")},
                    {QStringLiteral("TEAM:"), QStringLiteral("ID_KLUB"), Kind::Lookup, Clubs},
                    {QStringLiteral("Position:"), QStringLiteral("ID_POZ"), Kind::Lookup,
                     {QStringLiteral("tPos"), QStringLiteral("ID_POZ"), QStringLiteral("POZICIJA"),
                      QStringLiteral("POSNAME")}},
                    {QStringLiteral("Birth Date:"), QStringLiteral("DAT_RODJ"), Kind::BirthDate},
                    {QStringLiteral("Height:"), QStringLiteral("VISINA"), Kind::Integer},
                    {QStringLiteral("Weight:"), QStringLiteral("TEZINA"), Kind::Integer},
                    {QStringLiteral("Player Identification:"), QStringLiteral("EBR")},
                    {QStringLiteral("Mark:"), QStringLiteral("MAINID"), Kind::Integer}};
    m.stripColour = QColor(180, 220, 220);
    // A player named in a match roster keeps his row.
    m.usage = RowUsage{QStringLiteral("SASTAV"), {QStringLiteral("ID_IGRAC")}, QStringLiteral("ID_UTAKMICA")};
    // A second player of the same name in one club is a player keyed twice.
    m.uniqueName = UniqueName{{QStringLiteral("PREZIME"), QStringLiteral("IME")}, QStringLiteral("ID_KLUB"),
                              QStringLiteral(" in this team"), QStringLiteral("KLUB")};
    return m;
}

BrowserMember positions()
{
    BrowserMember m = member(BrowserKind::PlayerPositions, QStringLiteral("TPosFrm"), QStringLiteral("PLAYER POSITIONS"),
                    QStringLiteral("tPos"), QStringLiteral("ID_POZ"), QStringLiteral("POSITION"));
    m.columns = {{QStringLiteral("Position"), QStringLiteral("POZICIJA")},
                 {QStringLiteral("ID"), QStringLiteral("ID_POZ")}};
    // Like roles, positions have no searches and no usage rule.
    m.editFields = {{QStringLiteral("POSITION:"), QStringLiteral("POZICIJA")}};
    return m;
}

QMap<BrowserKind, BrowserMember> makeMembers()
{
    QMap<BrowserKind, BrowserMember> all;
    // Each member is keyed by its own kind, so a lookup by kind finds the member built for it.
    auto add = [&all](BrowserMember m) { all.insert(m.kind, std::move(m)); };
    // The person builder takes the usage columns of each kind: three referee columns, one delegate
    // column, two statistician columns.
    add(person(BrowserKind::Referees, "TRefFrm", "REFEREES", "tRef", "ID_SUDIJA", "REFEREE",
               {QStringLiteral("ID_SUDIJA1"), QStringLiteral("ID_SUDIJA2"), QStringLiteral("ID_SUDIJA3")},
               std::nullopt));
    add(person(BrowserKind::Delegates, "TDelFrm", "DELEGATES", "tDel", "ID_DELEGAT", "DELEGATE",
               {QStringLiteral("ID_DELEGAT")}, std::nullopt));
    add(person(BrowserKind::Statists, "TStaFrm", "STATISTS", "tSta", "ID_STAT", "STATIST",
               {QStringLiteral("ID_STAT1"), QStringLiteral("ID_STAT2")}, QColor(240, 220, 180)));
    add(coaches());
    add(leagues());
    add(roles());
    add(teams());
    add(players());
    add(positions());
    return all;
}

} // namespace

// Every edit-field column is writable, including lookup keys and pictures, but not the shown-name
// columns the lookups fill.
QStringList BrowserMember::writableColumns() const
{
    QStringList columns;
    for (const EditField &f : editFields)
        columns << f.column;
    return columns;
}

// Answers the first edit field on the column, or nullptr; the pointer points into the member's own
// list.
const EditField *BrowserMember::editField(const QString &column) const
{
    for (const EditField &f : editFields)
        if (f.column == column)
            return &f;
    return nullptr;
}

const BrowserMember &member(BrowserKind kind)
{
    // Built once, on the first call, and shared by every browser.
    static const QMap<BrowserKind, BrowserMember> members = makeMembers();
    return *members.find(kind);
}

const QList<BrowserKind> &allBrowserKinds()
{
    // The nine kinds in a fixed order, referees first and player positions last.
    static const QList<BrowserKind> kinds{BrowserKind::Referees, BrowserKind::Delegates,  BrowserKind::Statists,
                                          BrowserKind::Coaches,  BrowserKind::Leagues,    BrowserKind::CoachRoles,
                                          BrowserKind::Teams,    BrowserKind::Players,    BrowserKind::PlayerPositions};
    return kinds;
}
