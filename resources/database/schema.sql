-- The empty catalogue database "nodata.db" that the program copies into place as
-- "Reelkeep.db". Rows are read with SELECT * and taken by position: keep the column order.

-- One catalogued media file.
CREATE TABLE MOVIE (
    MOVIE_ID     INTEGER PRIMARY KEY, -- numbered by the insert (NULL numbers itself)
    MOVIE_NAME   TEXT,                -- fingerprint, 32 hexadecimal digits
    MOVIE_PATH   TEXT UNIQUE,         -- a repeated path fails with SQLITE_CONSTRAINT
    MOVIE_LENGTH INTEGER,             -- seconds; 0 for still pictures
    MOVIE_SIZE   INTEGER,             -- bytes
    LAST_DATE    TEXT,
    FILE_DATE    TEXT,
    REGIST_DATE  TEXT,
    SCORE        INTEGER,             -- 0 to 5
    VIEW_COUNT   INTEGER,             -- 0 to 9999
    VIEW_DATE    TEXT,
    CONTAINER    TEXT,
    VIDEO        TEXT,
    AUDIO        TEXT,
    EXTRA1       TEXT,
    EXTRA2       TEXT,
    EXTRA3       TEXT,
    EXTRA4       TEXT,
    COMMENT1     TEXT,
    COMMENT2     TEXT,
    COMMENT3     TEXT,
    COMMENT4     TEXT
);
-- Shared thumbnail strips are counted by fingerprint; duplicates are found by it.
CREATE INDEX MOVIE_NAME_INDEX ON MOVIE (MOVIE_NAME);

-- The registered watch folders; DIR ends with "/".
CREATE TABLE WATCH (
    DIR   TEXT UNIQUE,
    AUTO  TEXT,
    WATCH TEXT,
    SUB   TEXT
);

-- Score, view count and comment per fingerprint, kept across rebuilds of MOVIE.
CREATE TABLE SCORE (
    movie_name TEXT UNIQUE,
    score      INTEGER,
    view       INTEGER,
    comment    TEXT,
    extra1     TEXT,
    extra2     TEXT
);

-- Scratch list of the media files found in the watch folders.
CREATE TABLE TempFiles (
    movie_path TEXT UNIQUE,
    extra1     TEXT,
    extra2     TEXT
);
