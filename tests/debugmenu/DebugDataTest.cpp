// The debug settings document: its exact shape and key order, and how reading treats absent
// and null lists.

#include <string>

#include <gtest/gtest.h>

#include "debugmenu/DebugData.h"
#include "platform/data/Json.h"

using platform::Json;

namespace {

// These tests write debug documents to JSON and compare the exact text, then read text back and
// check what each list became. This constant is the text of a page whose seven lists are present
// but empty, and EmptyPage builds the matching object, so a new or reordered list has to change in
// both.
constexpr const char* EMPTY_PAGE =
    R"({"debugToggleGroupData":[],"reziDozivCamerasData":[],"debugInputData":[],"debugIntInputData":[],)"
    R"("debugLabelInputData":[],"debugColorData":[],"debugBoolData":[]})";

// The lists are optional, and emplace makes each one present with no records, which is written as
// []. The test below also relies on it: pushing a record through -> needs a list that exists.
DebugPageData EmptyPage() {
  DebugPageData page;
  page.debugToggleGroupData.emplace();
  page.reziDozivCamerasData.emplace();
  page.debugInputData.emplace();
  page.debugIntInputData.emplace();
  page.debugLabelInputData.emplace();
  page.debugColorData.emplace();
  page.debugBoolData.emplace();
  return page;
}

TEST(DebugData, DocumentHasEveryKeyInOrderAndEveryRecordsMembersInOrder) {
  DebugData empty;
  EXPECT_EQ(Json::Write(empty), R"({"pagesData":[]})");

  DebugPageData page = EmptyPage();
  DebugData one;
  one.pagesData.push_back(page);
  EXPECT_EQ(Json::Write(one), std::string(R"({"pagesData":[)") + EMPTY_PAGE + "]}");

  page.debugToggleGroupData->push_back({2});
  // The braces fill position, rotation and fov in that order, the same order as in the expected
  // text.
  page.reziDozivCamerasData->push_back({{0.0f, 1.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 5.0f});
  // Expected back as 0.15: writing the float widened to double would give digits such as
  // 0.15000000596 and break the exact match.
  page.debugInputData->push_back({0.15f});
  page.debugIntInputData->push_back({-3});
  page.debugLabelInputData->push_back({"a \"b\""});
  page.debugColorData->push_back({{1.0f, 0.0f, 0.5f, 1.0f}});
  page.debugBoolData->push_back({true});
  DebugData full;
  full.pagesData.push_back(page);
  EXPECT_EQ(Json::Write(full),
            R"({"pagesData":[{"debugToggleGroupData":[{"data":2}],)"
            R"("reziDozivCamerasData":[{"position":{"x":0,"y":1,"z":0},"rotation":{"x":10,"y":0,"z":0},"fov":5}],)"
            R"("debugInputData":[{"data":0.15}],"debugIntInputData":[{"data":-3}],)"
            R"("debugLabelInputData":[{"data":"a \"b\""}],"debugColorData":[{"data":{"r":1,"g":0,"b":0.5,"a":1}}],)"
            R"("debugBoolData":[{"data":true}]}]})");

  auto back = Json::Read<DebugData>(Json::Write(full));
  ASSERT_TRUE(back) << back.error();
  // Comparing the written texts covers every member at once, with no need to compare the records
  // one by one.
  EXPECT_EQ(Json::Write(back.value()), Json::Write(full));
}

TEST(DebugData, AbsentOrNullListsReadAsMissingAndWrongKindsFailNamingTheMember) {
  // The one page has a list with a record, a list given as null and, for the colours, no key at
  // all. The last two both read as no value, which differs from an empty list.
  auto read = Json::Read<DebugData>(R"({"pagesData":[{"debugInputData":[{"data":1}],"debugBoolData":null}]})");
  ASSERT_TRUE(read) << read.error();
  const DebugPageData& page = read.value().pagesData.at(0);
  ASSERT_TRUE(page.debugInputData.has_value());
  EXPECT_EQ(page.debugInputData->at(0).data, 1.0f);
  EXPECT_FALSE(page.debugBoolData.has_value());
  EXPECT_FALSE(page.debugColorData.has_value());

  auto wrong = Json::Read<DebugData>(R"({"pagesData":[{"debugInputData":[{"data":"x"}]}]})");
  ASSERT_FALSE(wrong);
  // The error has to hold the full path with its indexes, so that a bad value can be found in a
  // long document.
  EXPECT_NE(wrong.error().find("pagesData[0].debugInputData[0].data"), std::string::npos) << wrong.error();
  EXPECT_FALSE(Json::Read<DebugData>("plain text"));
  EXPECT_FALSE(Json::Read<DebugData>(""));
}

}  // namespace
