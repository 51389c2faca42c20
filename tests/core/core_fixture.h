#pragma once
// A bare interpreter: node store, core table and permanent nodes, with notices and console text captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/interp.h"
#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "engine/primitives/registry.h"

struct CoreFixture : ::testing::Test {
    std::unique_ptr<Interp> interp = std::make_unique<Interp>();
    Interp& I = *interp;
    std::vector<std::string> notices;
    std::string console;

    void SetUp() override {
        ASSERT_TRUE(NodeStoreCreate(I));
        I.host.services.context = this;
        I.host.services.showNotice = [](Interp& in, const char* text) {
            static_cast<CoreFixture*>(in.host.services.context)->notices.push_back(text);
        };
        I.host.services.writeConsole = [](Interp& in, const char* text, size_t n) {
            static_cast<CoreFixture*>(in.host.services.context)->console.append(text, n);
        };
        BuildCoreTable(I);
        MarkPermanent(I);
    }
    void TearDown() override {
        SymbolTableDestroy(I);
        NodeStoreDestroy(I);
    }

    NodeRef W(const char* name) { return Intern(I, name); }
    NodeRef Int(int v) { return MakeInteger(I, int16_t(v)); }
    NodeRef ListOf(std::initializer_list<NodeRef> items) {
        std::vector<NodeRef> v(items);
        NodeRef list = kEmptyList;
        for (auto it = v.rbegin(); it != v.rend(); ++it) list = Cons(I, *it, list);
        return list;
    }
};
