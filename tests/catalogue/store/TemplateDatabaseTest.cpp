// The template "nodata.db" built beside the program: its tables, column order and constraints.
#include <sqlite3.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestPaths.h"

namespace {

struct Column {
    std::string name;
    std::string type;
};

// Opens the template read-only, so no test can change the file the program copies.
class TemplateDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // sqlite3_open_v2 takes a UTF-8 file name, hence the conversion from wxString.
        const std::string path = (ProgramDir() + "/nodata.db").utf8_str().data();
        // Without SQLITE_OPEN_CREATE a missing template fails here instead of quietly becoming a
        // new empty database.
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK)
            << path;
    }
    // Also releases the handle that sqlite3_open_v2 hands back when opening fails.
    void TearDown() override { sqlite3_close(m_db); }

    std::vector<Column> Columns(const std::string& table)
    {
        std::vector<Column> columns;
        sqlite3_stmt* stmt = nullptr;
        const std::string sql =
            "SELECT name, type FROM pragma_table_info('" + table + "') ORDER BY cid";
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
        // When prepare fails, stmt stays null, the step yields no row and the empty list is
        // returned after the recorded failure.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            columns.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                               reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))});
        }
        sqlite3_finalize(stmt);
        return columns;
    }

    // The columns of the table's single-column unique indexes (UNIQUE constraints).
    std::vector<std::string> UniqueColumns(const std::string& table)
    {
        std::vector<std::string> names;
        sqlite3_stmt* stmt = nullptr;
        // The join gives one name for each column of each unique index; "unique" is quoted because
        // it is an SQL keyword.
        const std::string sql = "SELECT ii.name FROM pragma_index_list('" + table +
            "') AS il, "
            "pragma_index_info(il.name) AS ii WHERE il.\"unique\" = 1";
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return names;
    }

    // Returns the first column of the first row, or -1 when the query yields no row.
    long long Scalar(const std::string& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        long long value = -1;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return value;
    }

    sqlite3* m_db = nullptr;
};

} // namespace

TEST_F(TemplateDatabase, MovieColumnsInOrderWithIntegerNumbers)
{
    const std::vector<Column> columns = Columns("MOVIE");
    // MOVIE has 22 columns; only the first 14 are named here, and a null type leaves that column's
    // type unchecked.
    ASSERT_EQ(columns.size(), 22u);
    const char* named[][2] = {
        {"MOVIE_ID", "INTEGER"},     {"MOVIE_NAME", nullptr},   {"MOVIE_PATH", nullptr},
        {"MOVIE_LENGTH", "INTEGER"}, {"MOVIE_SIZE", "INTEGER"}, {"LAST_DATE", nullptr},
        {"FILE_DATE", nullptr},      {"REGIST_DATE", nullptr},  {"SCORE", "INTEGER"},
        {"VIEW_COUNT", "INTEGER"},   {"VIEW_DATE", nullptr},    {"CONTAINER", nullptr},
        {"VIDEO", nullptr},          {"AUDIO", nullptr}};
    for (size_t i = 0; i < sizeof named / sizeof named[0]; ++i) {
        EXPECT_EQ(columns[i].name, named[i][0]) << "column " << i;
        if (named[i][1] != nullptr) {
            EXPECT_EQ(columns[i].type, named[i][1]) << columns[i].name;
        }
    }
    EXPECT_EQ(columns[18].name, "COMMENT1");
    // MOVIE_ID is the rowid, so an insert with NULL numbers the row itself.
    EXPECT_EQ(Scalar("SELECT pk FROM pragma_table_info('MOVIE') WHERE name = 'MOVIE_ID'"), 1);
    // MOVIE_PATH is the only column under a unique index, so a second row with the same path is
    // refused.
    EXPECT_EQ(UniqueColumns("MOVIE"), std::vector<std::string>{"MOVIE_PATH"});
}

TEST_F(TemplateDatabase, OtherTablesInOrder)
{
    std::vector<Column> watch = Columns("WATCH");
    ASSERT_EQ(watch.size(), 4u);
    EXPECT_EQ(watch[0].name, "DIR");
    EXPECT_EQ(watch[1].name, "AUTO");
    EXPECT_EQ(watch[2].name, "WATCH");
    EXPECT_EQ(watch[3].name, "SUB");

    std::vector<Column> score = Columns("SCORE");
    ASSERT_EQ(score.size(), 6u);
    EXPECT_EQ(score[0].name, "movie_name");
    EXPECT_EQ(score[1].name, "score");
    EXPECT_EQ(score[1].type, "INTEGER");
    EXPECT_EQ(score[2].name, "view");
    EXPECT_EQ(score[2].type, "INTEGER");
    EXPECT_EQ(score[3].name, "comment");
    EXPECT_EQ(UniqueColumns("SCORE"), std::vector<std::string>{"movie_name"});

    std::vector<Column> temp = Columns("TempFiles");
    ASSERT_EQ(temp.size(), 3u);
    EXPECT_EQ(temp[0].name, "movie_path");
    EXPECT_EQ(UniqueColumns("TempFiles"), std::vector<std::string>{"movie_path"});
}

TEST_F(TemplateDatabase, HoldsNoRows)
{
    for (const char* table : {"MOVIE", "WATCH", "SCORE", "TempFiles"})
        EXPECT_EQ(Scalar(std::string("SELECT count(*) FROM ") + table), 0) << table;
    // Exactly four tables: any extra table created in the template, an internal one included,
    // would raise this count.
    EXPECT_EQ(Scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), 4);
}
