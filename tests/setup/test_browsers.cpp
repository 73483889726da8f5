// The reference browsers: the record search, the commands with their
// refusals, the edit panel's special fields, and the keys and buttons of the
// window where the widget itself is the point.
#include "data/FbClient.h"
#include "data/RecordSearch.h"
#include "setup/widgets/RefBrowser.h"
#include "setup/RefBrowserLogic.h"
#include "support/RecordingMessenger.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Command = RefBrowserLogic::Command;

// Makes BrowserKind usable as a QTest data column and with QFETCH.
Q_DECLARE_METATYPE(BrowserKind)

namespace {

// Rows in memory for the search alone.
class Rows final : public RecordList
{
public:
    // The rows are copied in, and the current record is kept as given, with -1 meaning none.
    Rows(QList<QVariantList> rows, int current) : rows_(std::move(rows)), current_(current) {}
    // Two fields are reported even when a row holds fewer.
    int fieldCount() const override { return 2; }
    int recordCount() const override { return int(rows_.size()); }
    int currentRecord() const override { return current_; }
    // QList::value gives an invalid QVariant for a field the row lacks, so a short row or an
    // out-of-range field reads as null instead of failing.
    QVariant fieldValue(int record, int field) const override { return rows_[record].value(field); }
    bool moveTo(int record) override
    {
        // Any record is accepted without a range check, so the search alone decides where the list
        // moves.
        current_ = record;
        return true;
    }

private:
    QList<QVariantList> rows_;
    int current_;
};

// Inserts a row and answers its new key.
int add(fb::Connection &db, const QString &sql, const QVariantList &params = {})
{
    // Each statement passed here ends in "returning", so the one value read back is the new row's
    // key.
    return db.scalar(sql, params).toInt();
}

int addLeague(fb::Connection &db, const QString &name, const QString &symbol = u"L"_s)
{
    // Every league gets type LIGTUR 1.
    return add(db, u"insert into LIGA (NAZIV, OZNAKA, LIGTUR) values (?, ?, 1) returning ID_LIGA"_s, {name, symbol});
}

int addClub(fb::Connection &db, const QString &name, int league)
{
    return add(db, u"insert into KLUB (NAZIV, ID_LIGA) values (?, ?) returning ID_KLUB"_s, {name, league});
}

int addReferee(fb::Connection &db, const QString &surname, const QString &name, const QString &city = QString())
{
    return add(db, u"insert into SUDIJA (PREZIME, IME, GRAD) values (?, ?, ?) returning ID_SUDIJA"_s,
               {surname, name, city});
}

int addMatch(fb::Connection &db, int league, int home, int away, const QString &extraColumn = QString(),
             int extraValue = 0)
{
    // The extra column is spliced into the statement, and its value is written as a literal.
    // ("ID_SUDIJA3", 5) adds ", ID_SUDIJA3" and ", 5" after the three bound values.
    const QString columns = extraColumn.isEmpty() ? QString() : u", "_s + extraColumn;
    const QString value = extraColumn.isEmpty() ? QString() : u", %1"_s.arg(extraValue);
    return add(db,
               u"insert into UTAKMICA (ID_LIGA, ID_KLUB1, ID_KLUB2%1) values (?, ?, ?%2) returning ID_UTAKMICA"_s.arg(
                   columns, value),
               {league, home, away});
}

// One row in every reference table, every lookup filled.
void addOneOfEach(fb::Connection &db)
{
    // The league comes first and the club after it, because the club, the coach and the player
    // refer to them by key.
    const int league = addLeague(db, u"Prva liga"_s);
    const int club = addClub(db, u"Partizan"_s, league);
    addReferee(db, u"Sudić"_s, u"Ana"_s, u"Niš"_s);
    db.execute(u"insert into DELEGAT (PREZIME, IME) values ('Delegić', 'Bora')"_s);
    db.execute(u"insert into STATISTICARI (PREZIME, IME) values ('Statić', 'Vera')"_s);
    db.execute(u"insert into TRENER (PREZIME, IME, ID_KLUB, ID_POL) values ('Obradović', 'Željko', ?, 1)"_s, {club});
    db.execute(u"insert into IGRAC (PREZIME, IME, ID_KLUB, ID_POZ, DAT_RODJ) values ('Đorđević', 'Saša', ?, 1, "
               "'1990-05-17')"_s,
               {club});
}

// Writes a red picture of the given size as PNG in the directory. Each call overwrites the same
// picture.png.
QString pictureFile(const QTemporaryDir &dir, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString file = dir.filePath(u"picture.png"_s);
    image.save(file);
    return file;
}

// Key_unknown carries only the text, so the receiver reacts to the typed characters alone.
void typeText(QWidget *widget, const QString &text)
{
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

} // namespace

// Every test that needs rows makes its own Sandbox, so rows added in one test are never seen by
// another.
class TestBrowsers : public QObject
{
    Q_OBJECT

private slots:
    // The engine is prepared once, before any test makes its Sandbox.
    void initTestCase() { TestDatabase::prepareEngine(); }

    void findNextRecord_data();
    void findNextRecord();
    void typedKeyStartsSearch_data();
    void typedKeyStartsSearch();

    void everyMemberShowsFieldsOfItsTable_data();
    void everyMemberShowsFieldsOfItsTable();
    void withoutDatabaseTheBrowserIsInactive();
    void insertedNamesArriveAsTyped_data();
    void insertedNamesArriveAsTyped();
    void searchLooksAtTheChosenFields_data();
    void searchLooksAtTheChosenFields();
    void repeatedSearchWalksEveryMatchAndWraps();
    void refusedPostKeepsTheRowEditable_data();
    void refusedPostKeepsTheRowEditable();
    void leavingARefusedRowStaysOnIt();
    void closingPostsThePendingRow();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void rowsUsedByAMatchAreNotDeleted_data();
    void rowsUsedByAMatchAreNotDeleted();
    void picturesAreStoredAndShownAgain_data();
    void picturesAreStoredAndShownAgain();
    void notAPictureIsReported();

    // The window.
    void chosenTeamShowsChangeAtOnce();
    void typingInTheGridStartsTheSearch_data();
    void typingInTheGridStartsTheSearch();
    void clickingAnotherRowPostsTheEdit();
    void deleteButtonAsksAndRefusesAUsedClub();
    void birthDatePickerFollowsRowsAndEdits();
    void namesComeInTheirAlphabet();
    void headerClickOrdersTheRows();
    void namesGetTheWidthNotTheKey();
    void teamsByLeaguesListShowsLeaguesWithoutFiltering();
    void commandsReturnTheFocusToTheFirstField_data();
    void commandsReturnTheFocusToTheFirstField();
};

// ------------------------------------------------------------------ search

void TestBrowsers::findNextRecord_data()
{
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fieldA");
    QTest::addColumn<int>("fieldB");
    QTest::addColumn<int>("found"); // -1: not found, the list stays on start

    // Row 2 has no surname and row 3 no first name, so null fields are covered.
    const QList<QVariantList> people{{u"Ana"_s, u"Kraljević"_s},
                                     {u"Bojan"_s, u"Đorđević"_s},
                                     {u"Ivana"_s, QVariant()},
                                     {QVariant(), u"Anić"_s}};
    // From row 0, "ana" first occurs inside "Ivana" on row 2: the text may sit anywhere in the
    // field, in any case.
    QTest::newRow("the next row that matches") << people << 0 << u"ana"_s << 0 << -1 << 2;
    // From row 2, row 3 has a null field 0, so the search wraps round to row 0.
    QTest::newRow("past the last row to the first") << people << 2 << u"ANA"_s << 0 << -1 << 0;
    // Only row 1 holds "boj", and it is the current row, so nothing is found.
    QTest::newRow("the current row is never tested") << people << 1 << u"boj"_s << 0 << -1 << -1;
    QTest::newRow("an empty text never matches") << people << 0 << QString() << 0 << 1 << -1;
    QTest::newRow("Serbian letters in any case") << people << 0 << u"đORĐ"_s << 1 << -1 << 1;
    QTest::newRow("the second field when the first does not match") << people << 0 << u"anić"_s << 0 << 1 << 3;
    QTest::newRow("a null first field is passed over") << people << 2 << u"ani"_s << 0 << 1 << 3;
    // With field A at -1, field B is not searched either, so "kralj" on row 0 is missed.
    QTest::newRow("no first field") << people << 0 << u"kralj"_s << -1 << 1 << -1;
    // Field 2 is past the two fields, so every value reads as null.
    QTest::newRow("a field beyond the list") << people << 0 << u"bojan"_s << 2 << -1 << -1;
    QTest::newRow("no current row starts at the first") << people << -1 << u"ana"_s << 0 << -1 << 0;
    QTest::newRow("no rows") << QList<QVariantList>{} << -1 << u"ana"_s << 0 << -1 << -1;
    // Row 1 holds a QPoint. The search stops there and never reaches "ana" on row 2.
    QTest::newRow("a value that is not text stops the search")
        << QList<QVariantList>{{u"x"_s}, {QVariant(QPoint(1, 2))}, {u"ana"_s}} << 0 << u"ana"_s << 0 << -1 << -1;
}

void TestBrowsers::findNextRecord()
{
    QFETCH(QList<QVariantList>, rows);
    QFETCH(int, start);
    QFETCH(QString, text);
    QFETCH(int, fieldA);
    QFETCH(int, fieldB);
    QFETCH(int, found);
    Rows list(rows, start);
    // The return value says whether a row was found.
    QCOMPARE(::findNextRecord(&list, text, fieldA, fieldB), found >= 0);
    // When nothing is found, the list stays on its starting record.
    QCOMPARE(list.currentRecord(), found >= 0 ? found : start);
}

void TestBrowsers::typedKeyStartsSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("search");
    QTest::newRow("letter as a capital") << u"p"_s << u"P"_s;
    QTest::newRow("Serbian letter") << u"š"_s << u"Š"_s;
    QTest::newRow("digit") << u"7"_s << u"7"_s;
    // Space, punctuation and no text give an empty search text, which starts no search. Letters
    // are raised to capitals and digits pass unchanged.
    QTest::newRow("space") << u" "_s << QString();
    QTest::newRow("punctuation") << u"'"_s << QString();
    QTest::newRow("no text (arrow keys)") << QString() << QString();
}

void TestBrowsers::typedKeyStartsSearch()
{
    QFETCH(QString, typed);
    QFETCH(QString, search);
    QCOMPARE(searchTextForKey(typed), search);
}

// ------------------------------------------------------------------ logic

void TestBrowsers::everyMemberShowsFieldsOfItsTable_data()
{
    QTest::addColumn<BrowserKind>("kind");
    // One row is made for each browser kind, named by its caption.
    for (const BrowserKind kind : allBrowserKinds())
        QTest::newRow(qPrintable(member(kind).caption)) << kind;
}

void TestBrowsers::everyMemberShowsFieldsOfItsTable()
{
    // A misspelt field would show an empty column or search nothing.
    QFETCH(BrowserKind, kind);
    Sandbox sb;
    // One row in every table gives each member a row and each lookup its choices.
    addOneOfEach(sb.dm().db());
    RecordingMessenger messages;
    RefBrowserLogic logic(kind, sb.dm());
    logic.open();
    const BrowserMember &member = logic.member();
    RefTable &table = logic.table();
    QVERIFY(table.rowCount() > 0);
    for (const GridColumn &column : member.columns)
        QVERIFY2(table.fieldIndex(column.field) >= 0, qPrintable(column.field));
    for (const SearchChoice &search : member.searches)
        for (const QString &field : search.fields)
            QVERIFY2(table.fieldIndex(field) >= 0, qPrintable(field));
    for (const EditField &field : member.editFields) {
        QVERIFY2(table.fieldIndex(field.column) >= 0, qPrintable(field.column));
        // A lookup must also have its shown field and at least one choice.
        if (field.kind == EditField::Kind::Lookup) {
            QVERIFY2(table.fieldIndex(field.lookup.shownAs) >= 0, qPrintable(field.lookup.shownAs));
            QVERIFY2(!logic.choices(field.column).isEmpty(), qPrintable(field.column));
        }
    }
    // An edit of every column goes through.
    QVERIFY(logic.run(Command::Edit));
    QVERIFY(logic.run(Command::Post));
    QVERIFY(messages.messages.isEmpty());
}

void TestBrowsers::withoutDatabaseTheBrowserIsInactive()
{
    Sandbox sb;
    DataModule module(sb.options()); // never started: no connection
    RefBrowserLogic logic(BrowserKind::Referees, module);
    logic.open();
    // A browser opened without a connection shows INACTIVE and no rows, and it refuses Insert.
    QCOMPARE(logic.stateText(), u"INACTIVE"_s);
    QCOMPARE(logic.countText(), u"0"_s);
    QVERIFY(!logic.run(Command::Insert));
    // Without a state, the free stateText gives UNKNOWN, whatever the entity word.
    QCOMPARE(stateText(std::nullopt, u"REFEREE"_s), u"UNKNOWN"_s);
}

void TestBrowsers::insertedNamesArriveAsTyped_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("name");
    QTest::newRow("apostrophe") << u"O'Neal"_s << u"Shaquille"_s;
    QTest::newRow("Serbian letters") << u"Đorđević"_s << u"Šiškić Žika"_s;
    // Text shaped like a statement must be stored as plain text, exactly as typed.
    QTest::newRow("statement text") << u"'); delete from SUDIJA;--"_s << u"\"quoted\""_s;
}

void TestBrowsers::insertedNamesArriveAsTyped()
{
    QFETCH(QString, surname);
    QFETCH(QString, name);
    Sandbox sb;
    auto &db = sb.dm().db();
    addReferee(db, u"Postojeći"_s, u"Sudija"_s);
    RecordingMessenger messages;
    RefBrowserLogic logic(BrowserKind::Referees, sb.dm());
    logic.open();
    // Only the referee added above is there at first.
    QCOMPARE(logic.countText(), u"1"_s);

    QVERIFY(logic.run(Command::Insert));
    // Insert switches the state to adding.
    QCOMPARE(logic.stateText(), u"ADDING NEW REFEREE"_s);
    logic.setValue(u"PREZIME"_s, surname);
    logic.setValue(u"IME"_s, name);
    logic.setValue(u"GRAD"_s, u"Čačak"_s);
    QVERIFY(logic.run(Command::Post));
    QCOMPARE(logic.stateText(), u"BROWSING"_s);
    QCOMPARE(logic.countText(), u"2"_s);
    QVERIFY(messages.messages.isEmpty());

    // The new row is the current one, and the database holds what was typed.
    QCOMPARE(logic.value(u"PREZIME"_s).toString(), surname);
    // FullName is made from the first name, a space and the surname.
    QCOMPARE(logic.value(u"FullName"_s).toString(), name + u" "_s + surname);
    // The key of the current row is used to read each column back from the table itself.
    const QVariant key = logic.value(u"ID_SUDIJA"_s);
    QCOMPARE(db.scalar(u"select PREZIME from SUDIJA where ID_SUDIJA = ?"_s, {key}).toString(), surname);
    QCOMPARE(db.scalar(u"select IME from SUDIJA where ID_SUDIJA = ?"_s, {key}).toString(), name);
    QCOMPARE(db.scalar(u"select GRAD from SUDIJA where ID_SUDIJA = ?"_s, {key}).toString(), u"Čačak"_s);
}

void TestBrowsers::searchLooksAtTheChosenFields_data()
{
    QTest::addColumn<BrowserKind>("kind");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found"); // the value of `shown` on the row found, empty: not found
    QTest::addColumn<QString>("shown");

    // Choice 0 for referees looks at both names. Choice 1 looks at the place alone, which is why
    // "vesna" finds nothing with it.
    QTest::newRow("referee by first name") << BrowserKind::Referees << 0 << u"vesn"_s << u"Zorić"_s << u"PREZIME"_s;
    QTest::newRow("referee by surname") << BrowserKind::Referees << 0 << u"ZORI"_s << u"Zorić"_s << u"PREZIME"_s;
    QTest::newRow("referee by resident place") << BrowserKind::Referees << 1 << u"kragu"_s << u"Zorić"_s
                                               << u"PREZIME"_s;
    QTest::newRow("resident place ignores names") << BrowserKind::Referees << 1 << u"vesna"_s << QString()
                                                  << u"PREZIME"_s;
    QTest::newRow("club by name") << BrowserKind::Teams << 0 << u"zvez"_s << u"Crvena zvezda"_s << u"NAZIV"_s;
    // "kls" is in neither club's name; a league's name or symbol is not searched for clubs.
    QTest::newRow("clubs ignore the league name") << BrowserKind::Teams << 0 << u"kls"_s << QString() << u"NAZIV"_s;
    // Choice 1 for coaches and players searches by the club's name.
    QTest::newRow("coach by team") << BrowserKind::Coaches << 1 << u"zvez"_s << u"Tomić"_s << u"PREZIME"_s;
    QTest::newRow("player by team") << BrowserKind::Players << 1 << u"zvez"_s << u"Šiškić"_s << u"PREZIME"_s;
    // Choice 1 for leagues is the symbol: "kl" is in KL only.
    QTest::newRow("league by symbol") << BrowserKind::Leagues << 1 << u"kl"_s << u"Košarkaška liga Srbije"_s
                                      << u"NAZIV"_s;
}

void TestBrowsers::searchLooksAtTheChosenFields()
{
    QFETCH(BrowserKind, kind);
    QFETCH(int, choice);
    QFETCH(QString, text);
    QFETCH(QString, found);
    QFETCH(QString, shown);
    Sandbox sb;
    auto &db = sb.dm().db();
    const int first = addLeague(db, u"Prva liga"_s, u"PL"_s);
    const int second = addLeague(db, u"Košarkaška liga Srbije"_s, u"KL"_s);
    const int partizan = addClub(db, u"Partizan"_s, first);
    const int zvezda = addClub(db, u"Crvena zvezda"_s, second);
    addReferee(db, u"Albu"_s, u"Bora"_s, u"Beograd"_s);
    addReferee(db, u"Zorić"_s, u"Vesna"_s, u"Kragujevac"_s);
    // Albu coaches Partizan and plays for it. Tomić coaches Crvena zvezda, where Šiškić plays.
    for (const auto &[surname, club] : {std::pair{u"Albu"_s, partizan}, std::pair{u"Tomić"_s, zvezda}}) {
        db.execute(u"insert into TRENER (PREZIME, IME, ID_KLUB) values (?, 'T', ?)"_s, {surname, club});
        db.execute(u"insert into IGRAC (PREZIME, IME, ID_KLUB) values (?, 'I', ?)"_s,
                   {surname == u"Albu"_s ? surname : u"Šiškić"_s, club});
    }
    RefBrowserLogic logic(kind, sb.dm());
    logic.open();
    // The search starts after row 0, and `before` is what must stay shown when nothing is found.
    QVERIFY(logic.table().moveTo(0));
    const QVariant before = logic.value(shown);
    QCOMPARE(logic.search(text, choice), !found.isEmpty());
    // When nothing is found the row shown before stays; when a row is found, `shown` holds the
    // expected value.
    QCOMPARE(logic.value(shown).toString(), found.isEmpty() ? before.toString() : found);
}

void TestBrowsers::repeatedSearchWalksEveryMatchAndWraps()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    for (const QString &surname : {u"Parić"_s, u"Babić"_s, u"Ostojić"_s, u"Spareni"_s})
        addReferee(db, surname, u"I"_s);
    RefBrowserLogic logic(BrowserKind::Referees, sb.dm());
    logic.open(); // ordered by surname: Babić, Ostojić, Parić, Spareni
    QStringList visited;
    // "par" is in Parić and, in another case, in Spareni. The current row is skipped, so the third
    // search wraps from Spareni past Babić and Ostojić back to Parić.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(logic.search(u"par"_s, 0));
        visited << logic.value(u"PREZIME"_s).toString();
    }
    QCOMPARE(visited, (QStringList{u"Parić"_s, u"Spareni"_s, u"Parić"_s}));
}

void TestBrowsers::refusedPostKeepsTheRowEditable_data()
{
    QTest::addColumn<BrowserKind>("kind");
    QTest::addColumn<QVariantMap>("typed");
    QTest::addColumn<QString>("message"); // the start of the refusal
    QTest::addColumn<QVariantMap>("fix");  // what mends the row

    QTest::newRow("referee without surname")
        << BrowserKind::Referees << QVariantMap{{u"IME"_s, u"Ana"_s}}
        << u"The REFEREE can not be saved: SURNAME must be given."_s << QVariantMap{{u"PREZIME"_s, u"Anić"_s}};
    QTest::newRow("league without type")
        << BrowserKind::Leagues << QVariantMap{{u"NAZIV"_s, u"Liga Ž"_s}}
        << u"The LEAGUE can not be saved: TYPE must be given."_s << QVariantMap{{u"LIGTUR"_s, 2}};
    // A value of spaces alone counts as not given.
    QTest::newRow("position of spaces")
        << BrowserKind::PlayerPositions << QVariantMap{{u"POZICIJA"_s, u"   "_s}}
        << u"The POSITION can not be saved: POSITION must be given."_s << QVariantMap{{u"POZICIJA"_s, u"Krilo"_s}};
    // Prva liga is added before each row's browser opens, so this name is already taken.
    QTest::newRow("league name taken")
        << BrowserKind::Leagues << QVariantMap{{u"NAZIV"_s, u"Prva liga"_s}, {u"LIGTUR"_s, 1}}
        << u"The LEAGUE \"Prva liga\" is already stored."_s << QVariantMap{{u"NAZIV"_s, u"Druga liga"_s}};
    // The message names each letter outside the code page.
    QTest::newRow("letter outside the code page")
        << BrowserKind::Referees << QVariantMap{{u"PREZIME"_s, u"日本"_s}, {u"IME"_s, u"Ime"_s}}
        << u"The REFEREE can not be saved: SURNAME can not hold the letters 日, 本: the database keeps its text "
           "in Windows-1250 (WIN1250), which has no such letters."_s
        << QVariantMap{{u"PREZIME"_s, u"Nihon"_s}};
    // Length is counted in letters: Đorđević-Šćepanović Živković is 8 + 1 + 10 + 1 + 8 = 28,
    // against 26. The mending value has 19 letters and fits.
    QTest::newRow("name longer than its column")
        << BrowserKind::Referees << QVariantMap{{u"PREZIME"_s, u"Đorđević-Šćepanović Živković"_s}, {u"IME"_s, u"Ana"_s}}
        << u"The REFEREE can not be saved: SURNAME is 28 letters long; it holds at most 26."_s
        << QVariantMap{{u"PREZIME"_s, u"Đorđević-Šćepanović"_s}};
}

void TestBrowsers::refusedPostKeepsTheRowEditable()
{
    QFETCH(BrowserKind, kind);
    QFETCH(QVariantMap, typed);
    QFETCH(QString, message);
    QFETCH(QVariantMap, fix);
    Sandbox sb;
    addLeague(sb.dm().db(), u"Prva liga"_s);
    RecordingMessenger messages;
    RefBrowserLogic logic(kind, sb.dm());
    logic.open();
    // The count is read before the insert, to show that a refused post adds no row.
    const int countBefore = logic.countText().toInt();

    QVERIFY(logic.run(Command::Insert));
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        logic.setValue(it.key(), it.value());
    // Post must fail with exactly one error message that starts with the expected text.
    QVERIFY(!logic.run(Command::Post));
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].first, Messenger::Kind::Error);
    QVERIFY2(messages.messages[0].second.startsWith(message), qPrintable(messages.messages[0].second));
    // Nothing is lost: the row is still being added with what was typed.
    QCOMPARE(logic.table().state(), DataSetState::Insert);
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        QCOMPARE(logic.value(it.key()), it.value());
    QCOMPARE(logic.countText().toInt(), countBefore);

    for (auto it = fix.cbegin(); it != fix.cend(); ++it)
        logic.setValue(it.key(), it.value());
    // Once mended, the same pending row posts, adding one row and keeping the mended values.
    QVERIFY(logic.run(Command::Post));
    QCOMPARE(logic.stateText(), u"BROWSING"_s);
    QCOMPARE(logic.countText().toInt(), countBefore + 1);
    for (auto it = fix.cbegin(); it != fix.cend(); ++it)
        QCOMPARE(logic.value(it.key()), it.value());
}

void TestBrowsers::leavingARefusedRowStaysOnIt()
{
    Sandbox sb;
    addReferee(sb.dm().db(), u"Anić"_s, u"Ana"_s);
    addReferee(sb.dm().db(), u"Babić"_s, u"Bora"_s);
    RecordingMessenger messages;
    RefBrowserLogic logic(BrowserKind::Referees, sb.dm());
    logic.open();
    // setValue on the browsing row starts its edit, as the state text below shows.
    QVERIFY(logic.moveTo(1));
    logic.setValue(u"PREZIME"_s, QString()); // an edit that cannot be posted
    // Moving to the first row and searching both try to post first. Each refusal leaves the
    // current record at 1 and reports the same message, so there are two.
    QVERIFY(!logic.navigate(RefBrowserLogic::Move::First));
    QVERIFY(!logic.search(u"ana"_s, 0));
    QCOMPARE(logic.table().currentRecord(), 1);
    QCOMPARE(logic.stateText(), u"CHANGE SELECTED REFEREE"_s);
    QCOMPARE(messages.texts(), QStringList(2, u"The REFEREE can not be saved: SURNAME must be given."_s));

    // Cancel drops the edit and brings back Babić, after which moving works again.
    QVERIFY(logic.run(Command::Cancel));
    QCOMPARE(logic.value(u"PREZIME"_s).toString(), u"Babić"_s);
    QVERIFY(logic.navigate(RefBrowserLogic::Move::First));
    QCOMPARE(logic.value(u"PREZIME"_s).toString(), u"Anić"_s);
}

void TestBrowsers::closingPostsThePendingRow()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    RecordingMessenger messages;
    RefBrowserLogic logic(BrowserKind::PlayerPositions, sb.dm());
    logic.open();
    // Insert starts a new position row with no name.
    logic.run(Command::Insert);
    QVERIFY(!logic.close()); // empty name: the window stays
    logic.setValue(u"POZICIJA"_s, u"Bek šuter"_s);
    // With a name, close posts the row and succeeds, and the table then holds it once.
    QVERIFY(logic.close());
    QCOMPARE(db.scalar(u"select count(*) from POZICIJA where POZICIJA = ?"_s, {u"Bek šuter"_s}).toInt(), 1);
}

void TestBrowsers::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the row") << false;
    QTest::newRow("Yes deletes it") << true;
}

void TestBrowsers::deleteAsksFirst()
{
    QFETCH(bool, yes);
    Sandbox sb;
    auto &db = sb.dm().db();
    addReferee(db, u"Anić"_s, u"Ana"_s);
    const int babic = addReferee(db, u"Babić"_s, u"Bora"_s);
    RecordingMessenger messages;
    // The recorded answer is the reply to the confirmation that the delete asks for.
    messages.answer(yes);
    RefBrowserLogic logic(BrowserKind::Referees, sb.dm());
    logic.open();
    QVERIFY(logic.moveTo(1));
    // Delete succeeds only with Yes, and either way the question is asked once.
    QCOMPARE(logic.run(Command::Delete), yes);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].first, Messenger::Kind::Confirmation);
    QCOMPARE(messages.messages[0].second, u"Delete record?"_s);
    // Babić's key is gone from the table only after Yes.
    QCOMPARE(db.scalar(u"select count(*) from SUDIJA where ID_SUDIJA = ?"_s, {babic}).toInt(), yes ? 0 : 1);
    // The count follows: one row is left after Yes, two after No.
    QCOMPARE(logic.countText(), yes ? u"1"_s : u"2"_s);
}

void TestBrowsers::rowsUsedByAMatchAreNotDeleted_data()
{
    QTest::addColumn<BrowserKind>("kind");
    QTest::addColumn<QString>("message");
    // Each message counts the matches that use the record. The guest club plays in both matches.
    QTest::newRow("club as guest") << BrowserKind::Teams << u"This TEAM can not be deleted: it is used by 2 matches."_s;
    QTest::newRow("third referee") << BrowserKind::Referees
                                   << u"This REFEREE can not be deleted: it is used by 1 match."_s;
    QTest::newRow("league") << BrowserKind::Leagues << u"This LEAGUE can not be deleted: it is used by 2 matches."_s;
    QTest::newRow("player in a roster") << BrowserKind::Players
                                        << u"This PLAYER can not be deleted: it is used by 1 match."_s;
}

void TestBrowsers::rowsUsedByAMatchAreNotDeleted()
{
    QFETCH(BrowserKind, kind);
    QFETCH(QString, message);
    Sandbox sb;
    auto &db = sb.dm().db();
    const int league = addLeague(db, u"Liga"_s);
    const int home = addClub(db, u"Domaćin"_s, league);
    const int guest = addClub(db, u"Gost"_s, league);
    const int referee = addReferee(db, u"Sudić"_s, u"Ana"_s);
    // The first match names the referee as third referee, and the second has none.
    addMatch(db, league, home, guest, u"ID_SUDIJA3"_s, referee);
    const int second = addMatch(db, league, home, guest);
    const int player = add(db, u"insert into IGRAC (PREZIME, IME, ID_KLUB) values ('Igrač', 'I', ?) returning ID_IGRAC"_s,
                           {guest});
    // The player is in the second match's roster with shirt 5.
    db.execute(u"insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DRES, DOMGOST) values (?, ?, 5, 0)"_s, {player, second});

    RecordingMessenger messages;
    // Yes is answered, so the refusal comes from the use check and not from the question.
    messages.answer(true);
    RefBrowserLogic logic(kind, sb.dm());
    logic.open();
    const QString key = logic.member().keyColumn;
    // Picks the key of the record that this row's kind refers to.
    const int used = kind == BrowserKind::Teams      ? guest
                     : kind == BrowserKind::Referees ? referee
                     : kind == BrowserKind::Leagues  ? league
                                                     : player;
    QVERIFY(logic.moveTo(logic.table().rowOf(used)));
    const QString count = logic.countText();
    QVERIFY(!logic.run(Command::Delete));
    // The question comes first and the refusal after it.
    QCOMPARE(messages.texts(), (QStringList{u"Delete record?"_s, message}));
    // The row is still in its table, counted by its key column.
    QCOMPARE(db.scalar(u"select count(*) from %1 where %2 = ?"_s.arg(logic.table().tableName(), key), {used}).toInt(),
             1);
    QCOMPARE(logic.countText(), count);
    // The current row is still the refused one.
    QCOMPARE(logic.value(key).toInt(), used);
}

void TestBrowsers::picturesAreStoredAndShownAgain_data()
{
    QTest::addColumn<BrowserKind>("kind");
    QTest::addColumn<QString>("stored"); // the column read back
    QTest::newRow("league logo") << BrowserKind::Leagues << u"select LOGO from LIGA"_s;
    QTest::newRow("club emblem") << BrowserKind::Teams << u"select AMBLEM from KLUB"_s;
}

void TestBrowsers::picturesAreStoredAndShownAgain()
{
    QFETCH(BrowserKind, kind);
    QFETCH(QString, stored);
    Sandbox sb;
    auto &db = sb.dm().db();
    // A league and a club give both kinds a row to hold a picture.
    addClub(db, u"Partizan"_s, addLeague(db, u"Liga"_s));
    QTemporaryDir files;
    RecordingMessenger messages;
    {
        RefBrowserLogic logic(kind, sb.dm());
        logic.open();
        // Loading a picture starts an edit of the current row, which Post then stores.
        QVERIFY(logic.loadPicture(pictureFile(files, 800, 200)));
        // The state text is "CHANGE SELECTED " followed by the kind's entity word.
        QCOMPARE(logic.stateText(), u"CHANGE SELECTED "_s + logic.member().entityWord);
        QVERIFY(logic.run(Command::Post));
    }
    QVERIFY(!db.scalar(stored).isNull());
    {
        // Shown again by a browser opened later, made small enough to keep.
        RefBrowserLogic logic(kind, sb.dm());
        logic.open();
        const QImage shown = logic.picture();
        // The 800 × 200 picture is scaled to PictureSize wide, keeping its 4 : 1 shape.
        QCOMPARE(shown.size(), QSize(RefBrowserLogic::PictureSize, RefBrowserLogic::PictureSize / 4));
        // The pixel at (10, 10) still shows the red fill.
        QCOMPARE(QColor(shown.pixel(10, 10)), QColor(Qt::red));
        // Clearing the picture and posting stores null in the column.
        logic.clearPicture();
        QVERIFY(logic.picture().isNull());
        QVERIFY(logic.run(Command::Post));
    }
    QVERIFY(db.scalar(stored).isNull());
    // Neither the load, the clear nor either post reported anything.
    QVERIFY(messages.messages.isEmpty());
}

void TestBrowsers::notAPictureIsReported()
{
    Sandbox sb;
    addLeague(sb.dm().db(), u"Liga"_s);
    QTemporaryDir files;
    QFile text(files.filePath(u"notes.png"_s));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    RecordingMessenger messages;
    RefBrowserLogic logic(BrowserKind::Leagues, sb.dm());
    logic.open();
    // A file named .png that holds text is refused with one message naming the file, and the row
    // stays in browsing.
    QVERIFY(!logic.loadPicture(text.fileName()));
    QCOMPARE(messages.texts(),
             QStringList{u"The file %1 is not a picture that can be loaded."_s.arg(text.fileName())});
    QCOMPARE(logic.stateText(), u"BROWSING"_s);
}

// ------------------------------------------------------------------ window

void TestBrowsers::chosenTeamShowsChangeAtOnce()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    const int league = addLeague(db, u"Liga"_s);
    addClub(db, u"Partizan"_s, league);
    const int zvezda = addClub(db, u"Crvena zvezda"_s, league);
    // The coach has no club at first.
    db.execute(u"insert into TRENER (PREZIME, IME) values ('Tomić', 'Toma')"_s);
    RefBrowser browser(BrowserKind::Coaches, sb.dm());
    browser.show();
    QCOMPARE(browser.lbCurrentAction->text(), u"BROWSING"_s);

    auto *team = qobject_cast<QComboBox *>(browser.editor(u"ID_KLUB"_s));
    QVERIFY(team);
    const int entry = team->findText(u"Crvena zvezda"_s);
    // The club must be found and must not be the first entry.
    QVERIFY(entry > 0);
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so the
    // signal is sent by hand.
    team->setCurrentIndex(entry);
    emit team->activated(entry); // the drop-down closes on a choice
    // The change shows at once: the state becomes editing, and the grid's team column already
    // reads the new club before posting.
    QCOMPARE(browser.lbCurrentAction->text(), u"CHANGE SELECTED TRAINER"_s);
    QCOMPARE(browser.dbg->model()->index(0, 2).data().toString(), u"Crvena zvezda"_s);

    QTest::mouseClick(browser.commandButton(Command::Post), Qt::LeftButton);
    QCOMPARE(browser.lbCurrentAction->text(), u"BROWSING"_s);
    // Post writes the chosen club's key.
    QCOMPARE(db.scalar(u"select ID_KLUB from TRENER"_s).toInt(), zvezda);
}

void TestBrowsers::typingInTheGridStartsTheSearch_data()
{
    QTest::addColumn<BrowserKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("search"); // empty: the grid keeps the key
    QTest::newRow("letter") << BrowserKind::Referees << u"b"_s << u"B"_s;
    QTest::newRow("Serbian letter") << BrowserKind::Players << u"đ"_s << u"Đ"_s;
    QTest::newRow("digit") << BrowserKind::Teams << u"4"_s << u"4"_s;
    // Kinds without a search keep the search field hidden, and the key stays with the grid.
    QTest::newRow("roles have no search") << BrowserKind::CoachRoles << u"h"_s << QString();
    QTest::newRow("positions have no search") << BrowserKind::PlayerPositions << u"p"_s << QString();
}

void TestBrowsers::typingInTheGridStartsTheSearch()
{
    QFETCH(BrowserKind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, search);
    Sandbox sb;
    addOneOfEach(sb.dm().db());
    RefBrowser browser(kind, sb.dm());
    browser.show();
    QVERIFY(QTest::qWaitForWindowActive(&browser));
    // "old" is in the field first, so the typed letter must replace it.
    browser.edSearch->setText(u"old"_s);
    browser.dbg->setFocus();
    typeText(browser.dbg, typed);
    if (search.isEmpty()) {
        QVERIFY(!browser.edSearch->isVisible());
        QCOMPARE(QApplication::focusWidget(), browser.dbg);
        return;
    }
    QCOMPARE(browser.edSearch->text(), search);
    // The cursor sits after the one letter, ready for more typing.
    QCOMPARE(browser.edSearch->cursorPosition(), 1);
    QCOMPARE(QApplication::focusWidget(), browser.edSearch);
}

void TestBrowsers::clickingAnotherRowPostsTheEdit()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // Ordered by surname the rows are Anić, Babić, Cvetić, with Anić current.
    for (const QString &surname : {u"Anić"_s, u"Babić"_s, u"Cvetić"_s})
        addReferee(db, surname, u"I"_s);
    RefBrowser browser(BrowserKind::Referees, sb.dm());
    browser.show();
    QVERIFY(QTest::qWaitForWindowActive(&browser));
    auto *surname = qobject_cast<QLineEdit *>(browser.editor(u"PREZIME"_s));
    // selectAll makes the typed Ž replace the whole surname, which starts the edit.
    surname->selectAll();
    typeText(surname, u"Ž"_s);
    QCOMPARE(browser.lbCurrentAction->text(), u"CHANGE SELECTED REFEREE"_s);

    // Anić becomes Ž and moves to the end; the clicked row stays the chosen one.
    const QRect cvetic = browser.dbg->visualRect(browser.dbg->model()->index(2, 0));
    // The click lands on row 2, where Cvetić is shown before the post reorders the rows.
    QTest::mouseClick(browser.dbg->viewport(), Qt::LeftButton, {}, cvetic.center());
    // Clicking another row posts the pending edit and returns to BROWSING.
    QCOMPARE(browser.lbCurrentAction->text(), u"BROWSING"_s);
    QCOMPARE(browser.logic().value(u"PREZIME"_s).toString(), u"Cvetić"_s);
    // After the rows are reordered, the grid's current row and the table's current record agree.
    QCOMPARE(browser.dbg->currentIndex().row(), browser.logic().table().currentRecord());
    QCOMPARE(surname->text(), u"Cvetić"_s);
    // Ž now sorts after Cvetić, at row 2.
    QCOMPARE(browser.dbg->model()->index(2, 0).data().toString(), u"Ž"_s);
    QCOMPARE(db.scalar(u"select count(*) from SUDIJA where PREZIME = ?"_s, {u"Ž"_s}).toInt(), 1);
}

void TestBrowsers::deleteButtonAsksAndRefusesAUsedClub()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    const int league = addLeague(db, u"Liga"_s);
    const int home = addClub(db, u"Borac"_s, league);
    addMatch(db, league, home, addClub(db, u"Igokea"_s, league));
    RefBrowser browser(BrowserKind::Teams, sb.dm());
    browser.show();
    // Borac is chosen by its key through rowOf.
    browser.dbg->selectRow(browser.logic().table().rowOf(home));
    QCOMPARE(browser.logic().value(u"NAZIV"_s).toString(), u"Borac"_s);

    // The messenger is made after the browser, just before the click, and answers Yes.
    RecordingMessenger messages;
    messages.answer(true);
    QTest::mouseClick(browser.commandButton(Command::Delete), Qt::LeftButton);
    QCOMPARE(messages.texts(),
             (QStringList{u"Delete record?"_s, u"This TEAM can not be deleted: it is used by 1 match."_s}));
    // The refused delete leaves two clubs, both in the count and in the table.
    QCOMPARE(browser.lbCount->text(), u"2"_s);
    QCOMPARE(db.scalar(u"select count(*) from KLUB"_s).toInt(), 2);
}

void TestBrowsers::birthDatePickerFollowsRowsAndEdits()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    db.execute(u"insert into IGRAC (PREZIME, IME, DAT_RODJ) values ('Anić', 'A', '1990-05-17')"_s);
    db.execute(u"insert into IGRAC (PREZIME, IME) values ('Babić', 'B')"_s);
    RefBrowser browser(BrowserKind::Players, sb.dm());
    browser.show();
    // The picker shows dates in the same form as grid column 5, the birth date, e.g. 17.05.1990.
    QCOMPARE(browser.birthDate->displayFormat(), u"dd.MM.yyyy."_s);
    QCOMPARE(browser.birthDate->date(), QDate(1990, 5, 17));
    QCOMPARE(browser.dbg->model()->index(0, 5).data().toString(), u"17.05.1990."_s);

    // A player without a birth date shows an empty date, not the one seen before.
    browser.dbg->selectRow(1);
    // For a null date the picker's text is empty, and so is the grid cell.
    QCOMPARE(browser.logic().value(u"PREZIME"_s).toString(), u"Babić"_s);
    QCOMPARE(browser.birthDate->text().trimmed(), QString());
    QCOMPARE(browser.dbg->model()->index(1, 5).data().toString(), QString());

    // Edited and posted without a look at the date: it stays empty, even
    // with the focus passed through every field of the panel.
    QVERIFY(QTest::qWaitForWindowActive(&browser));
    QTest::mouseClick(browser.commandButton(Command::Edit), Qt::LeftButton);
    bool passedTheDate = false;
    // Twelve Tabs from the first field cover the panel. passedTheDate shows that the date picker,
    // or a child of it, had the focus on the way.
    for (int field = 0; field < 12; ++field) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        passedTheDate |= browser.birthDate->isAncestorOf(focused) || focused == browser.birthDate;
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QVERIFY(passedTheDate);
    QTest::mouseClick(browser.commandButton(Command::Post), Qt::LeftButton);
    QCOMPARE(browser.lbCurrentAction->text(), u"BROWSING"_s);
    // Passing the focus through the picker must not write a date.
    QVERIFY(db.scalar(u"select DAT_RODJ from IGRAC where PREZIME = 'Babić'"_s).isNull());
    QCOMPARE(browser.birthDate->text().trimmed(), QString());

    // Picked while browsing: nothing changes.
    browser.birthDate->setDate(QDate(2001, 2, 3));
    // A date picked while browsing does not reach the row.
    QCOMPARE(browser.lbCurrentAction->text(), u"BROWSING"_s);
    QVERIFY(browser.logic().value(u"DAT_RODJ"_s).isNull());

    // Picked while editing: written with the row.
    QTest::mouseClick(browser.commandButton(Command::Edit), Qt::LeftButton);
    // A date picked while editing is written with the row.
    browser.birthDate->setDate(QDate(2002, 3, 4));
    QTest::mouseClick(browser.commandButton(Command::Post), Qt::LeftButton);
    // Only the edited row gets the date; Anić keeps 1990-05-17.
    QCOMPARE(db.scalar(u"select DAT_RODJ from IGRAC where PREZIME = 'Babić'"_s).toDateTime().date(),
             QDate(2002, 3, 4));
    QCOMPARE(db.scalar(u"select DAT_RODJ from IGRAC where PREZIME = 'Anić'"_s).toDateTime().date(),
             QDate(1990, 5, 17));
}

void TestBrowsers::teamsByLeaguesListShowsLeaguesWithoutFiltering()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    const int first = addLeague(db, u"Prva liga"_s, u"PL"_s);
    addClub(db, u"Partizan"_s, first);
    addClub(db, u"Mladost"_s, addLeague(db, u"Druga liga"_s, u"DL"_s));
    RefBrowser browser(BrowserKind::Teams, sb.dm());
    browser.show();
    QVERIFY(QTest::qWaitForWindowActive(&browser));
    // The list of leagues shows only while its box is checked.
    QVERIFY(!browser.leaguesList->isVisible());
    browser.chkShowLeagues->setChecked(true);
    QVERIFY(browser.leaguesList->isVisible());
    QCOMPARE(browser.leaguesList->model()->rowCount(), 2);
    // Column 1 of the leagues list holds the symbol, and row 1 shows DL.
    QCOMPARE(browser.leaguesList->model()->index(1, 1).data().toString(), u"DL"_s);
    // Showing the leagues does not filter the clubs: both stay in the grid and in the count.
    QCOMPARE(browser.dbg->model()->rowCount(), 2);
    QCOMPARE(browser.lbCount->text(), u"2"_s);

    browser.leaguesList->setFocus();
    // Typing in the leagues list starts the clubs' search, as typing in the grid does.
    typeText(browser.leaguesList, u"m"_s);
    QCOMPARE(browser.edSearch->text(), u"M"_s);
    QCOMPARE(QApplication::focusWidget(), browser.edSearch);

    browser.chkShowLeagues->setChecked(false);
    QVERIFY(!browser.leaguesList->isVisible());
}

void TestBrowsers::commandsReturnTheFocusToTheFirstField_data()
{
    QTest::addColumn<BrowserKind>("kind");
    QTest::addColumn<QString>("first");
    QTest::newRow("referees") << BrowserKind::Referees << u"PREZIME"_s;
    // For leagues the first field of the panel is the symbol, not the name.
    QTest::newRow("leagues") << BrowserKind::Leagues << u"OZNAKA"_s;
}

void TestBrowsers::commandsReturnTheFocusToTheFirstField()
{
    QFETCH(BrowserKind, kind);
    QFETCH(QString, first);
    Sandbox sb;
    RefBrowser browser(kind, sb.dm());
    browser.show();
    QVERIFY(QTest::qWaitForWindowActive(&browser));
    // Insert and Cancel both leave the focus on the first editor.
    QTest::mouseClick(browser.commandButton(Command::Insert), Qt::LeftButton);
    QCOMPARE(browser.lbCurrentAction->text(), u"ADDING NEW "_s + browser.logic().member().entityWord);
    QCOMPARE(QApplication::focusWidget(), browser.editor(first));
    QTest::mouseClick(browser.commandButton(Command::Cancel), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), browser.editor(first));
    QCOMPARE(browser.lbCurrentAction->text(), u"BROWSING"_s);
}

// The shown column with the title, as the grid shows it from the top.
QStringList shownColumn(const QTableView &grid, const QString &title)
{
    // Every column with the title is gathered from top to bottom, and a title that is not found
    // gives an empty list.
    QStringList cells;
    const QAbstractItemModel &model = *grid.model();
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal).toString() == title)
            for (int r = 0; r < model.rowCount(); ++r)
                cells << model.index(r, c).data().toString();
    return cells;
}

void TestBrowsers::namesComeInTheirAlphabet()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // The names are inserted out of order. The grid must show C, Č, D, Đ, Š, V, each marked letter
    // after its plain one.
    for (const QString &surname : {u"Vuković"_s, u"Šarić"_s, u"Đurić"_s, u"Čolić"_s, u"Cvetić"_s, u"Dukić"_s})
        db.execute(u"insert into SUDIJA (PREZIME, IME) values (?, ?)"_s, {surname, u"Ana"_s});
    RefBrowser browser(BrowserKind::Referees, sb.dm());
    browser.show();
    QCOMPARE(shownColumn(*browser.dbg, u"Surname"_s),
             (QStringList{u"Cvetić"_s, u"Čolić"_s, u"Dukić"_s, u"Đurić"_s, u"Šarić"_s, u"Vuković"_s}));
}

void TestBrowsers::headerClickOrdersTheRows()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    db.execute(u"insert into IGRAC (PREZIME, IME, DAT_RODJ, VISINA) values ('Žižić', 'Ante', '1997-01-04', 211)"_s);
    db.execute(u"insert into IGRAC (PREZIME, IME, VISINA) values ('Šiškić', 'Marko', 198)"_s);
    db.execute(u"insert into IGRAC (PREZIME, IME, DAT_RODJ, VISINA) values ('Zec', 'Ivo', '1992-08-18', 91)"_s);
    db.execute(u"insert into IGRAC (PREZIME, IME, DAT_RODJ, VISINA) values ('Sava', 'Ivo', '1989-06-17', 204)"_s);
    RefBrowser browser(BrowserKind::Players, sb.dm());
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    // The table's own order (by key) until a header is clicked.
    QCOMPARE(shownColumn(*browser.dbg, u"Surname"_s), (QStringList{u"Žižić"_s, u"Šiškić"_s, u"Zec"_s, u"Sava"_s}));
    auto click = [&](const QString &title) {
        QHeaderView *header = browser.dbg->horizontalHeader();
        // The click lands in the middle of the section, 5 pixels below the header's top.
        for (int c = 0; c < header->count(); ++c)
            if (browser.dbg->model()->headerData(c, Qt::Horizontal).toString() == title)
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, 5));
    };
    // A first click sorts ascending, with S before Š and Z before Ž. A second click turns the
    // order round.
    click(u"Surname"_s);
    QCOMPARE(shownColumn(*browser.dbg, u"Surname"_s), (QStringList{u"Sava"_s, u"Šiškić"_s, u"Zec"_s, u"Žižić"_s}));
    click(u"Surname"_s);
    QCOMPARE(shownColumn(*browser.dbg, u"Surname"_s), (QStringList{u"Žižić"_s, u"Zec"_s, u"Šiškić"_s, u"Sava"_s}));
    // Heights by value, not as text; birth dates by date, the empty one last.
    click(u"Height"_s);
    // 91 comes first as a number, though as text it would follow 198.
    QCOMPARE(shownColumn(*browser.dbg, u"Height"_s), (QStringList{u"91"_s, u"198"_s, u"204"_s, u"211"_s}));
    click(u"Birth Date"_s);
    // Sava 1989, Zec 1992, Žižić 1997, then Šiškić without a date.
    QCOMPARE(shownColumn(*browser.dbg, u"Surname"_s), (QStringList{u"Sava"_s, u"Zec"_s, u"Žižić"_s, u"Šiškić"_s}));
    // The row clicked is the row edited, in any order.
    const QRect zec = browser.dbg->visualRect(browser.dbg->model()->index(1, 0));
    // In date order, row 1 is Zec.
    QTest::mouseClick(browser.dbg->viewport(), Qt::LeftButton, {}, zec.center());
    QCOMPARE(browser.logic().value(u"PREZIME"_s).toString(), u"Zec"_s);
    // The picker follows the clicked row's date.
    QCOMPARE(browser.birthDate->date(), QDate(1992, 8, 18));
}

void TestBrowsers::namesGetTheWidthNotTheKey()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    db.execute(u"insert into SUDIJA (PREZIME, IME, GRAD) values (?, ?, ?)"_s,
               {u"Radojković-Stanisavljević"_s, u"Aleksandar"_s, u"Novi Sad"_s});
    RefBrowser browser(BrowserKind::Referees, sb.dm());
    // A fixed 900 × 600 window gives the columns a known room.
    browser.resize(900, 600);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    const QAbstractItemModel &model = *browser.dbg->model();
    int surname = -1, id = -1;
    for (int c = 0; c < model.columnCount(); ++c) {
        const QString title = model.headerData(c, Qt::Horizontal).toString();
        // The last column with each title wins, and -1 stays when a title is missing.
        surname = title == u"Surname"_s ? c : surname;
        id = title == u"ID"_s ? c : id;
    }
    // The whole surname is in sight; the key takes no more than its figures need.
    const int needed = browser.dbg->fontMetrics().horizontalAdvance(u"Radojković-Stanisavljević"_s);
    QVERIFY2(browser.dbg->columnWidth(surname) > needed, qPrintable(QString::number(browser.dbg->columnWidth(surname))));
    // The key column must stay under a sixth of the viewport's width.
    QVERIFY2(browser.dbg->columnWidth(id) < browser.dbg->viewport()->width() / 6,
             qPrintable(QString::number(browser.dbg->columnWidth(id))));
}

QTEST_MAIN(TestBrowsers)
#include "test_browsers.moc"
