/*
 * Checks that JSON text fills a record through its visit_fields, and that bad input raises a
 * DataError saying where it went wrong. Table and Row pair each key with a member for the visitor,
 * and the list of rows leads from one type into the other. Each test writes its text to a file
 * first, then reads it back by path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/fields.hpp"
#include "engine/scene/serialize.hpp"
#include "tests/support/test_world.hpp"

namespace {

struct Row {
  std::string name;
  float value = 0;
  void visit_fields(eng::FieldVisitor& v) {
    v.field("name", name);
    v.field("value", value);
  }
};

struct Table {
  std::vector<Row> rows;
  int version = 0;
  void visit_fields(eng::FieldVisitor& v) {
    v.field("rows", rows);
    v.field("version", version);
  }
};

class RecordFileTest : public testing_support::WorldTest {
 protected:
  std::string write(const std::string& text) {
    std::string path = temp_dir() + "/Table.json";
    // The temporary stream closes at the end of this statement, so the text is flushed before the
    // path is returned. Each call replaces the earlier contents.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(RecordFileTest, ReadsNestedListsOfRecords) {
  Table t;
  eng::read_record_file(write(R"({"rows": [{"name": "主角", "value": 2.5}, {"name": "b"}],
                                   "version": 3})"),
                        "Table", t);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].name, "主角");
  EXPECT_FLOAT_EQ(t.rows[0].value, 2.5f);
  EXPECT_FLOAT_EQ(t.rows[1].value, 0.0f);  // absent keeps its default
  EXPECT_EQ(t.version, 3);
}

TEST_F(RecordFileTest, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {R"({"rows": [{"name": "a", "valeu": 1}]})", "rows[0].valeu: unknown field"},
      {R"({"rows": [{"name": 5}]})", "rows[0].name: expected a string"},
      {R"({"version": "x"})", "version: expected an integer"},
      {R"({"rows": )", "malformed JSON"},
  };
  for (auto& c : cases) {
    // A fresh record per case keeps a partly read one from affecting the next.
    Table t;
    std::string path = write(c.text);
    try {
      eng::read_record_file(path, "Table", t);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const eng::DataError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find(path), std::string::npos) << m;
      EXPECT_NE(m.find(c.expect), std::string::npos) << m;
    }
  }
}

}  // namespace
