#include "data/MatchRecord.h"

#include "data/FbClient.h"

void SetMatchResult(fb::Connection &db, int match, const QString &result)
{
    db.execute(QStringLiteral("update UTAKMICA set REZULTAT = ? where ID_UTAKMICA = ?"), {result, match});
}

void SetTeamColour(fb::Connection &db, int match, Side side, int value)
{
    db.execute(QStringLiteral("update UTAKMICA set %1 = ? where ID_UTAKMICA = ?").arg(side.colourColumn()),
               {value, match});
}

void WithdrawMatch(fb::Connection &db, int match)
{
    db.execute(QStringLiteral("EXECUTE BLOCK (M INTEGER = ?) AS BEGIN "
                              "DELETE FROM DTT WHERE IDM = :M; "
                              "DELETE FROM DTT_DEL WHERE IDM = :M; "
                              "DELETE FROM AKCIJE WHERE ID_UTAKMICA = :M; "
                              "DELETE FROM SASTAV WHERE ID_UTAKMICA = :M; "
                              "DELETE FROM INDEKSI WHERE IDGAME = :M; "
                              "DELETE FROM ISTORIJA_INDEKSI_PM WHERE IDUTAKMICE = :M; "
                              "DELETE FROM UTAKMICA WHERE ID_UTAKMICA = :M; "
                              "END"),
               {match});
}
