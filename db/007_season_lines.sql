/*
 * The season's lines: what every finished match gave each player and each
 * side, stored once so that the season tables of a league are a few
 * aggregate reads instead of a box score per match.
 *
 * SEASON_CHANGES holds, per match and connection, a stamp that the triggers
 * of 008_season_stamps.sql take from SEASON_CHANGE_STAMP whenever the match's
 * event records or its roster change; the sum of a match's stamps grows with
 * every committed change, whichever commits first. SEASON_MATCH says from
 * which sum and which result the stored lines were made; lines whose sum or
 * result differ from the match's are made again before they are read. The
 * database is dialect 1, which has no 64-bit integer: stamps are doubles,
 * exact up to 2^53.
 */

create generator SEASON_CHANGE_STAMP;

-- One row per match and connection that changed it: desks that write one
-- match's rows at once (its two rosters) never meet on a row here.
create table SEASON_CHANGES (
    ID_UTAKMICA   integer not null,
    CONNECTION_ID double precision not null,
    STAMP         double precision not null,
    constraint PK_SEASON_CHANGES primary key (ID_UTAKMICA, CONNECTION_ID)
);

create table SEASON_MATCH (
    ID_UTAKMICA  integer not null,
    STAMP        double precision,
    REZULTAT     varchar(21),
    constraint PK_SEASON_MATCH primary key (ID_UTAKMICA)
);

-- One line per roster player of a finished match. SIDE is 1 home, 2 away.
-- PF counts personal and technical fouls, BLKA his shots blocked.
create table SEASON_PLAYER_LINE (
    ID_UTAKMICA  integer not null,
    SIDE         smallint not null,
    DRES         smallint not null,
    ID_IGRAC     integer not null,
    PLAYED       smallint not null,
    STARTED      smallint not null,
    SECONDS      integer not null,
    POINTS       integer not null,
    FGM2         integer not null,
    FGA2         integer not null,
    FGM3         integer not null,
    FGA3         integer not null,
    FTM          integer not null,
    FTA          integer not null,
    OREB         integer not null,
    DREB         integer not null,
    AST          integer not null,
    STL          integer not null,
    TOV          integer not null,
    BLK          integer not null,
    BLKA         integer not null,
    PF           integer not null,
    FD           integer not null,
    PLUS_MINUS   integer not null,
    EFF          integer not null,
    constraint PK_SEASON_PLAYER_LINE primary key (ID_UTAKMICA, SIDE, DRES)
);

-- One line per side of a finished match: the side's totals (every event of
-- the side, also of a number without a roster row) and the figures read
-- from the order of the events (see docs/season.md).
create table SEASON_SIDE_LINE (
    ID_UTAKMICA   integer not null,
    SIDE          smallint not null,
    SECONDS       integer not null,
    POINTS        integer not null,
    FGM2          integer not null,
    FGA2          integer not null,
    FGM3          integer not null,
    FGA3          integer not null,
    FTM           integer not null,
    FTA           integer not null,
    OREB          integer not null,
    DREB          integer not null,
    AST           integer not null,
    STL           integer not null,
    TOV           integer not null,
    TEAM_TOV      integer not null,
    BLK           integer not null,
    BLKA          integer not null,
    PF            integer not null,
    FD            integer not null,
    EFF           integer not null,
    OFF_TOV_PTS   integer not null,
    SECOND_PTS    integer not null,
    FAST_PTS      integer not null,
    PAINT_PTS     integer not null,
    BENCH_PTS     integer not null,
    BIGGEST_LEAD  integer not null,
    LEAD_CHANGES  integer not null,
    TIMES_TIED    integer not null,
    constraint PK_SEASON_SIDE_LINE primary key (ID_UTAKMICA, SIDE)
);

create index SEASON_PLAYER_LINE_IGRAC on SEASON_PLAYER_LINE (ID_IGRAC, ID_UTAKMICA);
create index UTAKMICA_LIGA on UTAKMICA (ID_LIGA, DATUMVREME);
