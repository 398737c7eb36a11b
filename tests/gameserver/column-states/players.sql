PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE players (
    id INTEGER PRIMARY KEY,
    credential_sha256 TEXT NOT NULL,
    name TEXT NOT NULL,
    device_id TEXT NOT NULL,
    chips INTEGER NOT NULL,
    level INTEGER NOT NULL,
    exp INTEGER NOT NULL
);
INSERT INTO players VALUES(100001,'d7a3e10f4a8abe18455df3e83db21fe4baa7e8d3a2f6b6f394544468deb7bb39','Guest100001','device-fixture',1234567,1,0);
CREATE TABLE settings (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE machine_state (
    player_id INTEGER NOT NULL,
    machine_id INTEGER NOT NULL,
    bet_index INTEGER NOT NULL,
    line INTEGER NOT NULL,
    bet INTEGER NOT NULL,
    free_left INTEGER NOT NULL,
    free_done INTEGER NOT NULL,
    free_won INTEGER NOT NULL,
    feature_mode INTEGER NOT NULL,
    respin_left INTEGER NOT NULL,
    respin_done INTEGER NOT NULL,
    respin_won INTEGER NOT NULL,
    sticky TEXT NOT NULL,
    queued_features INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, machine_id)
);
INSERT INTO machine_state VALUES(100001,2,2,25,500,7,3,4200,2,0,0,0,'3.7.12',0);
INSERT INTO machine_state VALUES(100001,11,1,30,200,4,0,900,3,0,0,0,'',2);
CREATE TABLE store_orders (
    order_id TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL,
    product_id TEXT NOT NULL,
    coins INTEGER NOT NULL
);
CREATE INDEX players_by_credential ON players (credential_sha256);
COMMIT;
