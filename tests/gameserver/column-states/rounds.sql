PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE rounds (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL,
    machine_id INTEGER NOT NULL,
    bet INTEGER NOT NULL,
    seed INTEGER NOT NULL,
    draws INTEGER NOT NULL,
    forced TEXT NOT NULL,
    series_before TEXT NOT NULL,
    sticky_before TEXT NOT NULL,
    balance_before INTEGER NOT NULL,
    played INTEGER NOT NULL,
    reels INTEGER NOT NULL,
    rows INTEGER NOT NULL,
    grid TEXT NOT NULL,
    stops TEXT NOT NULL,
    pays TEXT NOT NULL,
    multiplier INTEGER NOT NULL,
    win INTEGER NOT NULL,
    scatter_win INTEGER NOT NULL,
    bonus INTEGER NOT NULL,
    free_spins INTEGER NOT NULL,
    re_spins INTEGER NOT NULL,
    series_after TEXT NOT NULL,
    sticky_after TEXT NOT NULL,
    balance_after INTEGER NOT NULL,
    reply BLOB NOT NULL
);
INSERT INTO rounds VALUES(1,'100001',2,500,99,12,'','2.25.500.7.3.4200.2.0.0.0.0','3.7.12',1234567,1,5,3,'1.2.3.4.5.6.7.8.9.1.2.3.4.5.6','0.1.2.3.4','3.3.10.0.5000',500,5000,0,0,0,0,'2.25.500.6.4.9200.2.0.0.0.0','3.7.12.14',1239567,X'0801');
DELETE FROM sqlite_sequence;
INSERT INTO sqlite_sequence VALUES('rounds',1);
CREATE INDEX rounds_by_player ON rounds (player_id, machine_id, id);
COMMIT;
