// Fusion: candidates, the spell target rule, the fused card and the plain material.
#include "game/adventure/fuseCardLevel.h"
#include "stepFixture.h"

using game::fuseCardLevel;

namespace {

// Fills the data tables with two minions and four spells, builds cards from those rows and fuses
// them. candidates() offers the cards for one slot, using targetTypeJudge() for spells, and fuse()
// then makes a new card from the main card and the material. The tests rest on one asymmetry: the
// main card brings its run changes along, while the material counts only with its table row.
// Energy is negative throughout, so adding two values adds the costs.
class FusionRules : public steptest::StepTest {
protected:
    void SetUp() override {
        StepTest::SetUp();
        minionRow("小鬼", -2, 3, 2, 1, "嘲讽", "坚韧");
        minionRow("骷髅", -3, 4, 1, 2, "冲锋，重生", "坚韧，怒气");
        // 坚韧 is marked as allowed once per card and 怒气 is not; the passive count after fusion
        // depends on this.
        game::loadJson::passiveAll.allPassive = {steptest::passive("坚韧", true), steptest::passive("怒气")};
        actionRow("打敌人", "敌方目标");
        actionRow("打敌方随从", "敌方目标随从");
        actionRow("帮友方", "友方目标");
        actionRow("加甲", "友方首领");
        spellRow("火球", -1, "打敌人", "消耗");
        spellRow("点射", -1, "打敌方随从", "");
        spellRow("祝福", -2, "帮友方", "返回");
        spellRow("防御", -1, "加甲", "");
    }
    // Writes a card row and a monster row under the same name. Both are needed, because a card is
    // initialized from its card row alone and the minion values have to be found by name.
    void minionRow(const std::string& name, int energy, int hp, int atk, int atkTimes, const std::string& feature,
                   const std::string& passives) {
        cardRow(name, "随从", energy);
        game::monsterInformation m;
        m.name = name;
        m.hp = hp;
        m.atk = atk;
        m.atkTimes = atkTimes;
        m.feature = feature;
        m.passiveList = passives;
        game::loadJson::monsterAll.allMonster.push_back(m);
    }
    void spellRow(const std::string& name, int energy, const std::string& actions, const std::string& feature) {
        cardRow(name, "法术", energy);
        game::magicInformation m;
        m.name = name;
        m.actionList = actions;
        m.feature = feature;
        game::loadJson::cardAll.allMagic.push_back(m);
    }
    static void cardRow(const std::string& name, const std::string& type, int energy) {
        game::cardInformation c;
        c.name = name;
        c.type = type;
        c.energy = energy;
        game::loadJson::cardAll.allCard.push_back(c);
    }
    static void actionRow(const std::string& name, const std::string& target) {
        game::actionInformation a;
        a.name = name;
        a.target = target;
        game::loadJson::actionAll.allAction.push_back(a);
    }
    // Returns a new object on each call, so two cards from one row are still different cards. A
    // name without a row gives a card that was never initialized, with no failure here.
    static std::shared_ptr<game::battleCardClass> deckCard(const std::string& name) {
        auto c = std::make_shared<game::battleCardClass>();
        for (const auto& row : game::loadJson::cardAll.allCard)
            if (row.name == name) c->initialize(row, game::player::playerCharacter);
        return c;
    }
};

TEST_F(FusionRules, CandidatesByKindFusedStateAndOtherSlot) {
    auto a = deckCard("小鬼"), b = deckCard("骷髅"), fused = deckCard("小鬼"), spell = deckCard("火球");
    // An engaged fuseCard is enough to mark the card as fused, even though the row in it is empty.
    fused->fuseCard = game::cardInformation{};
    std::vector<std::shared_ptr<game::battleCardClass>> deck{a, spell, fused, b};
    auto list = fuseCardLevel::candidates(deck, true, true, nullptr);
    EXPECT_EQ(list, (std::vector<std::shared_ptr<game::battleCardClass>>{a, b}));
    // `a` already lies in the other slot and must not be offered for this one too.
    list = fuseCardLevel::candidates(deck, true, false, a);
    EXPECT_EQ(list, (std::vector<std::shared_ptr<game::battleCardClass>>{b}));
    list = fuseCardLevel::candidates(deck, false, true, nullptr);
    EXPECT_EQ(list, (std::vector<std::shared_ptr<game::battleCardClass>>{spell}));
}

TEST_F(FusionRules, TargetRuleBothWays) {
    auto enemy = deckCard("火球"), enemyMinion = deckCard("点射"), friendly = deckCard("祝福"), untargeted = deckCard("防御");
    ASSERT_TRUE(enemy->magic.needTarget);
    ASSERT_FALSE(untargeted->magic.needTarget);
    // The first argument is the material, the second the main card, and true means the pair is
    // refused. The player picks one target, by the main card's rule, so the material must accept
    // whatever that rule allows. A material for enemy minions fails under a main card that may hit
    // other enemies, but not the other way round. A material that needs a target fails under a
    // main card without one, while an untargeted material fits.
    EXPECT_FALSE(fuseCardLevel::targetTypeJudge(*enemy, *deckCard("火球")));
    EXPECT_FALSE(fuseCardLevel::targetTypeJudge(*enemy, *enemyMinion));
    EXPECT_TRUE(fuseCardLevel::targetTypeJudge(*enemyMinion, *enemy));  // wider targets than the material's
    EXPECT_TRUE(fuseCardLevel::targetTypeJudge(*enemy, *friendly));
    EXPECT_TRUE(fuseCardLevel::targetTypeJudge(*enemy, *untargeted));
    EXPECT_FALSE(fuseCardLevel::targetTypeJudge(*untargeted, *friendly));

    // Spell candidates against the card in the other slot, taken as material or main card.
    std::vector<std::shared_ptr<game::battleCardClass>> deck{enemy, enemyMinion, friendly, untargeted};
    auto mains = fuseCardLevel::candidates(deck, false, false, enemy);  // enemy is the material
    // 祝福 aims at the other side and 防御 has no target to pass on to the material, so only 点射
    // remains.
    EXPECT_EQ(mains, (std::vector<std::shared_ptr<game::battleCardClass>>{enemyMinion}));
    auto materials = fuseCardLevel::candidates(deck, false, true, enemyMinion);  // enemyMinion is the main card
    EXPECT_EQ(materials, (std::vector<std::shared_ptr<game::battleCardClass>>{enemy, untargeted}));
}

TEST_F(FusionRules, MinionFusion) {
    auto main = deckCard("小鬼"), material = deckCard("骷髅");
    main->enchantmentList[0] = "厚皮石";
    main->eInfoList.push_back(steptest::stone("厚皮石", "随从"));
    main->monster->hp.setBasic(main->monster->hp.Basic() + 4);  // the stone's gain
    material->enchantmentList[0] = "利爪石";
    material->eInfoList.push_back(steptest::stone("利爪石", "随从"));
    material->monster->atk.setBasic(9);  // run changes of the material are not carried
    auto result = fuseCardLevel::fuse(*main, *material, true);
    EXPECT_EQ(result->cardEnergy.Basic(), -5);
    EXPECT_EQ(result->cardEnergy.Current(), -5);
    EXPECT_EQ(result->monster->name, "小鬼+骷髅");
    // 3 from the main row, 4 from its stone and 4 from the material's row.
    EXPECT_EQ(result->monster->hp.Basic(), 3 + 4 + 4);
    // 2 + 1 from the two rows; the 9 set on the material would have given 11.
    EXPECT_EQ(result->monster->atk.Basic(), 3);
    // Attack times take the larger value, here 2 from the material, and are not added up to 3.
    EXPECT_EQ(result->monster->atkTimes.Basic(), 2);
    EXPECT_TRUE(result->monster->taunt.OutBattle());
    EXPECT_TRUE(result->monster->charge.OutBattle());
    EXPECT_EQ(result->monster->dieState.OutBattle(), "重生");
    ASSERT_EQ(result->monster->passiveList.size(), 2u);  // the second "坚韧" is onlyOne
    EXPECT_EQ(result->monster->passiveList[1].name, "怒气");
    EXPECT_EQ(result->fuseCard->name, "骷髅");
    EXPECT_EQ(result->enchantmentList[0], "厚皮石");
    // Only the main card's stone survives; 利爪石 is lost with the material.
    EXPECT_EQ(result->eInfoList.size(), 1u);
    EXPECT_EQ(main->monster->name, "小鬼");  // the main card itself is untouched
}

TEST_F(FusionRules, DeathStateOfPlainMaterialStaysMain) {
    auto main = deckCard("骷髅"), material = deckCard("小鬼");
    auto result = fuseCardLevel::fuse(*main, *material, true);
    // The material has no special death state, and its plain one must not overwrite the main
    // card's.
    EXPECT_EQ(result->monster->dieState.OutBattle(), "重生");
    EXPECT_EQ(result->monster->atkTimes.Basic(), 2);
}

TEST_F(FusionRules, SpellFusion) {
    struct row {
        const char* main;
        const char* material;
        const char* afterDiscard;
    };
    // Exhausting wins over the main card's return, and a special value from the material wins over
    // a plain one. The first two pairs would be refused by the target rule, which fuse() itself
    // does not apply.
    const row rows[] = {{"防御", "火球", "消耗"}, {"祝福", "火球", "消耗"}, {"防御", "祝福", "返回"}, {"点射", "防御", "普通"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.main) + " + " + r.material);
        auto main = deckCard(r.main), material = deckCard(r.material);
        auto result = fuseCardLevel::fuse(*main, *material, false);
        EXPECT_EQ(result->magic.afterDiscard.OutBattle(), r.afterDiscard);
        EXPECT_EQ(result->magic.actionList, main->magic.actionList.str() + "，" + material->magic.actionList.str());
        EXPECT_EQ(result->cardEnergy.Basic(), main->cardEnergy.Basic() + material->cardEnergy.Basic());
    }
    // The counterpart for run changes: those set on the main card have to survive.
    auto kept = deckCard("防御");
    kept->magic.notDrop = true;
    kept->magic.returnToHand = 10;
    auto starting = deckCard("火球");
    starting->magic.startInHand = true;  // a run change of the material: lost
    auto result = fuseCardLevel::fuse(*kept, *starting, false);
    EXPECT_TRUE(result->magic.notDrop);
    EXPECT_FALSE(result->magic.startInHand);
    EXPECT_EQ(result->magic.returnToHand, 10);
}

TEST_F(FusionRules, OriginalCardDropsRunChanges) {
    auto c = deckCard("小鬼");
    c->eInfoList.push_back(steptest::stone("厚皮石", "随从"));
    c->enchantmentList[0] = "厚皮石";
    c->fuseCard = game::cardInformation{};
    // Builds a separate card from the table row of the same name, so the stone, its slot and the
    // fusion mark are gone while the owner is carried over.
    auto plain = fuseCardLevel::getOriginalCard(*c);
    EXPECT_FALSE(plain->fuseCard);
    EXPECT_TRUE(plain->eInfoList.empty());
    EXPECT_EQ(plain->enchantmentList[0], "空");
    EXPECT_EQ(plain->owner, c->owner);
    EXPECT_EQ(plain->cardEnergy.Basic(), -2);
}

}  // namespace
