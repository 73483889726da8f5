/*
 * A match's change stamp for the season's stored lines (007_season_lines,
 * committed before these triggers name its tables):
 * any change of its event records or its roster takes a new stamp, so the
 * lines made from the old ones are known to be out of date. Each connection
 * keeps a row of its own per match, so two desks writing one match's rows
 * at once (its two rosters) never wait for each other here. A row without
 * a match number names no match and takes none. (No procedure is shared:
 * the installer drops procedures before the numbered scripts, and a trigger
 * calling one would hold it.)
 */
set term ^ ;

create trigger DTT_SEASON_STAMP for DTT
active after insert or update or delete position 0
as
declare MATCH_ID integer;
declare FORMER integer;
begin
  MATCH_ID = iif(deleting, old.IDM, new.IDM);
  FORMER = iif(updating, old.IDM, null);
  if (MATCH_ID is not null) then
    update or insert into SEASON_CHANGES (ID_UTAKMICA, CONNECTION_ID, STAMP)
      values (:MATCH_ID, current_connection, gen_id(SEASON_CHANGE_STAMP, 1)) matching (ID_UTAKMICA, CONNECTION_ID);
  if (FORMER is not null and FORMER is distinct from MATCH_ID) then
    update or insert into SEASON_CHANGES (ID_UTAKMICA, CONNECTION_ID, STAMP)
      values (:FORMER, current_connection, gen_id(SEASON_CHANGE_STAMP, 1)) matching (ID_UTAKMICA, CONNECTION_ID);
end^

create trigger SASTAV_SEASON_STAMP for SASTAV
active after insert or update or delete position 0
as
declare MATCH_ID integer;
declare FORMER integer;
begin
  MATCH_ID = iif(deleting, old.ID_UTAKMICA, new.ID_UTAKMICA);
  FORMER = iif(updating, old.ID_UTAKMICA, null);
  if (MATCH_ID is not null) then
    update or insert into SEASON_CHANGES (ID_UTAKMICA, CONNECTION_ID, STAMP)
      values (:MATCH_ID, current_connection, gen_id(SEASON_CHANGE_STAMP, 1)) matching (ID_UTAKMICA, CONNECTION_ID);
  if (FORMER is not null and FORMER is distinct from MATCH_ID) then
    update or insert into SEASON_CHANGES (ID_UTAKMICA, CONNECTION_ID, STAMP)
      values (:FORMER, current_connection, gen_id(SEASON_CHANGE_STAMP, 1)) matching (ID_UTAKMICA, CONNECTION_ID);
end^

set term ; ^
