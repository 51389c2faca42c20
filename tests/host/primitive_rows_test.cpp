// The primitive tables read as data: what an engine registers from them, and the fuzz dictionary
// that is written from them by hand.
#include <cctype>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "engine/host/all_primitives.h"
#include "tests/host/host_fixture.h"

namespace {

// The FUNCTION a word names in the engine, or kNoNode when the word does not exist or holds none.
NodeRef PrimitiveNamed(const Interp& I, const char* name) {
    const NodeRef w = LookupWord(I, name, std::strlen(name));
    if (w == kNoNode) return kNoNode;
    const NodeRef f = WordValue(I, w);
    return TypeOf(I, f) == NodeType::Function ? f : kNoNode;
}

// Every row becomes the primitive of its name and short form, at the index of its position, with
// its inputs and precedence; a name used twice would leave the first row's primitive unreachable.
TEST_F(HostTest, EveryRowIsThePrimitiveOfItsNameAndShortForm) {
    ASSERT_NE(CreateWindow(), 0);
    const Interp& I = Interpreter();
    std::set<std::string> names;
    int index = 0;
    for (const PrimitiveRow& row : AllPrimitiveRows()) {
        SCOPED_TRACE(row.name);
        ++index;
        const NodeRef f = PrimitiveNamed(I, row.name);
        ASSERT_NE(f, kNoNode);
        EXPECT_EQ(FunctionOfNode(I, f).primitiveIndex, index);
        EXPECT_EQ(FunctionOfNode(I, f).inputs, row.inputs);
        EXPECT_EQ(FunctionOfNode(I, f).precedence, row.precedence);
        EXPECT_EQ(RowOfPrimitive(I, f).handler, row.handler);
        EXPECT_EQ(RowOfPrimitive(I, f).startsGraphics, row.startsGraphics);
        EXPECT_TRUE(names.insert(row.name).second) << "named twice";
        if (*row.shortForm) {
            EXPECT_EQ(PrimitiveNamed(I, row.shortForm), f);
            EXPECT_TRUE(names.insert(row.shortForm).second) << row.shortForm << " named twice";
        }
    }
    EXPECT_EQ(index + 1, I.words.nextPrimitiveIndex);  // nothing registered outside the tables
}

// The fuzzer's dictionary lists every primitive name and short form in lower case, followed by a
// space, and every infix operator with a space on each side.
TEST(PrimitiveRows, TheFuzzDictionaryNamesEveryPrimitive) {
    std::ifstream file(QUORVAN_SOURCE_DIR "/tests/fuzz/logo.dict");
    ASSERT_TRUE(file) << "tests/fuzz/logo.dict";
    std::stringstream text;
    text << file.rdbuf();
    const std::string dictionary = text.str();
    for (const PrimitiveRow& row : AllPrimitiveRows()) {
        for (const char* name : {row.name, row.shortForm}) {
            if (!*name) continue;
            std::string entry = row.precedence != 0 ? "\" " : "\"";
            for (const char* c = name; *c; ++c) entry += char(std::tolower(static_cast<unsigned char>(*c)));
            entry += " \"";
            EXPECT_NE(dictionary.find(entry), std::string::npos) << entry;
        }
    }
}

}  // namespace
