#include "cardWorth.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/battle/battlefieldControl.h"
#include "game/battle/buffControl.h"
#include "game/battle/dealer.h"
#include "game/battle/enemyBossControl.h"
#include "game/battle/handField.h"
#include "game/battle/cardInHand.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterIconUI.h"
#include "game/data/battleCardClass.h"
#include "game/data/gameParam.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/textHelper.h"

namespace runsim {

using namespace game;
using body = fieldGlance::body;

namespace {

const actionInformation* actionRow(const std::string& name) {
    static std::unordered_map<std::string, const actionInformation*> rows;
    static const actionInformation* indexed = nullptr;
    static size_t indexedSize = 0;
    const auto& all = loadJson::actionAll.allAction;
    if (all.data() != indexed || all.size() != indexedSize) {
        // The tables were loaded again: the old row addresses are gone.
        rows.clear();
        for (const auto& r : all) rows.emplace(r.name.str(), &r);
        indexed = all.data();
        indexedSize = all.size();
    }
    auto it = rows.find(name);
    return it == rows.end() ? nullptr : it->second;
}

const monsterInformation* monsterRow(const std::string& name) {
    for (const auto& r : loadJson::monsterAll.allMonster)
        if (r.name == name) return &r;
    return nullptr;
}

int num(const std::string& s) { return std::atoi(s.c_str()); }

// A spell that shuffles copies of the deck's spent spells into the draw pile.
bool copiesSpentSpells(const battleCardClass& c) {
    for (const auto& name : textHelper::splitList(c.magic.actionList.str()))
        if (const actionInformation* a = actionRow(name); a && a->actionType.str() == "复制消耗牌") return true;
    return false;
}

// The run deck's spells that are spent when played and are worth copying: a copy of a copier
// only copies again, and fills the draw pile with nothing else.
int spendableSpells(bool inBattle) {
    int n = 0;
    for (const auto& c : player::deck)
        if (c && c->card.type == "法术" && (inBattle ? c->magic.afterDiscard.InBattle() : c->magic.afterDiscard.OutBattle()) == "消耗" &&
            !copiesSpentSpells(*c))
            ++n;
    return n;
}

body glance(monsterIconUI* m) {
    body b;
    b.view = m;
    const characterClass& c = *m->character;
    b.leader = c.isBoss;
    b.player = c.playerTeam;
    b.hp = c.hp.Current();
    b.maxHp = std::max(1, c.hp.full());
    b.armour = c.shield.Current();
    b.atk = std::max(0, c.atk.Current());
    b.atkTimes = std::max(0, c.atkTimes.Current());
    b.taunt = c.taunt.InBattle();
    b.hunt = c.huntBoss.InBattle();
    b.thorns = std::max(0, c.thorny.Current());
    b.hidden = m->haveBuff("隐匿") || c.immune.InBattle();
    if (auto* buffs = m->buffs()) {
        b.poison = buffs->buffNum("中毒");
        b.bleed = buffs->buffNum("流血");
        b.inspiration = buffs->buffNum("灵感");
    }
    return b;
}

// A minion body's worth on the board: the hits it soaks for the hero, and its attacks over the
// turns it is likely to live under what the enemy side hits with.
double minionWorth(int atk, int atkTimes, int hp, bool taunt, bool charge, size_t passives, int incoming = 8,
                   int thorns = 0) {
    const double turns = std::clamp(hp * 2.0 / std::max(1, incoming), 0.5, 2.5);
    // Thorns hurt every enemy that hits it, about two hits while it stands.
    return hp * 0.6 + atk * std::max(1, atkTimes) * 1.6 * turns + (taunt ? 1.5 : 0.0) + (charge ? atk * 0.8 : 0.0) +
           static_cast<double>(passives) * 2.0 + thorns * 1.5;
}

// The evaluation walks the card's actions on a copy of the field, so that a second hit sees the
// first one's kill and a damage action sees the attack the card gave before it.
struct walk {
    fieldGlance f;
    const battleCardClass& card;
    body* chosen;
    double value = 0, damage = 0, defence = 0, engine = 0, minion = 0;
    double drawEnergy = 0, harm = 0;  // worth from draw and energy; worth lost by the card's own effects

    walk(const fieldGlance& g, const battleCardClass& c, const body* target) : f(g), card(c), chosen(nullptr) {
        if (!target) return;
        for (body* b : all())
            if ((target->view && b->view == target->view) || (!target->view && b->hp == target->hp && b->leader == target->leader &&
                                                               b->player == target->player && b->atk == target->atk))
                chosen = b;
    }

    std::vector<body*> all() {
        std::vector<body*> out{&f.hero, &f.boss};
        for (auto& b : f.foes) out.push_back(&b);
        for (auto& b : f.friends) out.push_back(&b);
        return out;
    }
    std::vector<body*> alive(std::vector<body*> in) {
        std::erase_if(in, [](body* b) { return b->hp <= 0; });
        return in;
    }
    std::vector<body*> foes(bool withBoss) {
        std::vector<body*> out;
        if (withBoss) out.push_back(&f.boss);
        for (auto& b : f.foes) out.push_back(&b);
        return alive(out);
    }
    std::vector<body*> friends(bool withHero) {
        std::vector<body*> out;
        if (withHero) out.push_back(&f.hero);
        for (auto& b : f.friends) out.push_back(&b);
        return alive(out);
    }

    // The bodies an action's target keyword reaches, and the share of the effect each gets
    // (a random pick shares it out evenly).
    std::vector<std::pair<body*, double>> reach(const std::string& t) {
        std::vector<std::pair<body*, double>> out;
        auto every = [&](const std::vector<body*>& list) {
            for (body* b : list) out.push_back({b, 1.0});
        };
        auto anyOf = [&](std::vector<body*> list) {
            std::erase_if(list, [](body* b) { return b->hidden && !b->player; });
            for (body* b : list) out.push_back({b, 1.0 / static_cast<double>(list.size())});
        };
        if (t == "敌方目标" || t == "敌方目标随从" || t == "法术当前目标" || t == "法术当前目标随从" || t == "友方目标随从" ||
            t == "友方目标") {
            if (chosen && chosen->hp > 0) out.push_back({chosen, 1.0});
        } else if (t == "自己" || t == "友方首领" || t.empty()) {
            out.push_back({&f.hero, 1.0});
        } else if (t == "敌方首领") {
            out.push_back({&f.boss, 1.0});
        } else if (t == "全体敌方") {
            every(foes(true));
        } else if (t == "全体敌方随从") {
            every(foes(false));
        } else if (t == "全体友方") {
            every(friends(true));
        } else if (t == "全体友方随从") {
            every(friends(false));
        } else if (t == "全体角色") {
            every(foes(true));
            every(friends(true));
        } else if (t == "敌方随机角色") {
            anyOf(foes(true));
        } else if (t == "敌方随机随从") {
            anyOf(foes(false));
        } else if (t == "友方随机随从") {
            anyOf(friends(false));
        } else if (t == "友方随机角色") {
            anyOf(friends(true));
        } else if (t == "随机角色") {
            std::vector<body*> list = foes(true);
            for (body* b : friends(true)) list.push_back(b);
            anyOf(list);
        } else if (t == "友方前排角色") {
            auto list = friends(false);
            out.push_back({list.empty() ? &f.hero : list.back(), 1.0});
        } else if (t == "敌方后排随从" || t == "敌方最右随从") {
            auto list = foes(false);
            std::erase_if(list, [](body* b) { return b->hidden; });
            if (!list.empty()) out.push_back({t == "敌方后排随从" ? list.front() : list.back(), 1.0});
        } else if (t == "友方后排随从" || t == "友方最右随从") {
            auto list = friends(false);
            if (!list.empty()) out.push_back({t == "友方后排随从" ? list.front() : list.back(), 1.0});
        } else if (t == "嘲讽随从") {
            auto list = foes(false);
            out.push_back({list.empty() ? &f.boss : list.back(), 1.0});
        }
        return out;
    }

    // Clock cost of a kill: every minion killed lets the boss summon one more, and the last
    // summon wakes it (then the hero plays no more cards).
    // Even far from the awakening a kill costs a turn of cards on the boss.
    double clock() const { return f.awakeLeft <= 0 ? 0.0 : f.awakeLeft <= 1 ? 8.0 : f.awakeLeft <= 2 ? 4.0 : f.awakeLeft <= 3 ? 2.5 : 2.0; }
    // A minion that dies within the enemy's next turn heals a boss that feeds on its deaths.
    // The heal undoes damage, so it weighs as much as a hit on the boss at its present hit points.
    double feeds(int hp) const {
        if (f.bossFeeds <= 0) return 0.0;
        const double undone = f.bossFeeds * (1.0 + std::clamp((40.0 - f.boss.hp) / 20.0, 0.0, 2.0));
        return hp * 4 < std::max(1, f.incoming) * 3 ? undone : undone * 0.4;
    }
    // A minion's attacks go to the enemy's front minion while there is one: each kill lets the
    // boss summon again and brings its awakening nearer, so before it they are worth little.
    // One that attacks the boss (猎头) spends no summons.
    double atkShare(bool hunt = false) const { return !hunt && f.awakeLeft > 0 && !f.foes.empty() ? 0.3 : 1.0; }
    // A friendly body is worth what summoning it is worth: losing one costs no more than that.
    double bodyWorth(const body& b) const {
        return minionWorth(static_cast<int>(b.atk * atkShare(b.hunt)), b.atkTimes, b.hp, b.taunt, false, 0, f.incoming, b.thorns);
    }

    // A body with a passive of that keyword; on the typical field, any minion card of the deck.
    bool holds(const body& b, const std::string& key) const {
        if (b.view && b.view->character) {
            for (const passiveInformation& p : b.view->character->passiveList)
                if (p.key.str() == key) return true;
            return false;
        }
        if (b.view) return false;
        for (const auto& c : player::deck)
            if (c && c->card.type == "随从" && c->monster)
                for (const passiveInformation& p : c->monster->passiveList)
                    if (p.key.str() == key) return true;
        return false;
    }

    double hurt(body& b, int amount, bool ignoreArmour, double share) {
        if (amount <= 0 || b.hp <= 0) return 0;
        const int absorbed = ignoreArmour ? 0 : std::min(b.armour, amount);
        const int loss = amount - absorbed;
        double v = 0;
        if (!b.player) {
            if (b.leader) {
                // A boss near its end is worth finishing: every turn it lives its side hits again.
                // And so is one whose awakening is near: after it no card is played.
                const double finish = 1.0 + std::clamp((40.0 - b.hp) / 20.0, 0.0, 2.0) + (f.awakeLeft <= 2 ? 0.5 : 0.0);
                v = (absorbed * 0.8 + std::min(loss, b.hp) * 1.0) * finish + (loss >= b.hp ? 100.0 : 0.0);
            } else if (loss >= b.hp) {
                v = b.hp * 0.3 + b.atk * b.atkTimes * 1.6 + 1.0 - clock();
            } else {
                v = loss * 0.35 * std::min(1.5, b.atk / 3.0 + 0.3) + absorbed * 0.2;
            }
            damage += v * share;
        } else if (b.leader) {
            const bool low = (b.hp - loss) * 10 < b.maxHp * 3;
            v = -(loss * (low ? 2.0 : 1.1) + absorbed * 0.5) - (loss >= b.hp ? 500.0 : 0.0);
        } else {
            v = loss >= b.hp ? -bodyWorth(b) : -loss * 0.3;
        }
        if (share >= 1.0) {
            b.armour -= absorbed;
            b.hp -= loss;
        }
        return v * share;
    }

    // What the enemy side would hit the hero with before the hero's next turn, after the
    // player's minions in front soak their share.
    int heroIncoming() const {
        int soak = 0;
        for (const auto& b : f.friends)
            if (b.hp > 0) soak += b.hp;
        return std::max(0, f.incoming - soak / 2);
    }

    double armour(body& b, int a) {
        if (a <= 0) return 0;
        double v;
        if (b.player && b.leader) {
            const int full = heroIncoming() * 3 / 2 + 2;
            const int need = std::max(0, full - b.armour);
            const int within = std::min(a, need);
            // Armour lasts: a surplus guards the next turn too, but beyond that it guards nothing.
            const int room = f.inBattle ? std::max(0, full + heroIncoming() - std::max(b.armour, full)) : a;
            v = within * 0.9 + std::min(a - within, room) * 0.3;
        } else if (b.player) {
            v = a * 0.45;
        } else {
            v = -a * 0.6;
        }
        b.armour += a;
        defence += std::max(0.0, v);
        return v;
    }

    double heal(body& b, int h) {
        if (h <= 0) return 0;
        const int missing = std::max(0, b.maxHp - b.hp);
        const int got = std::min(h, missing);
        double v;
        if (b.player) v = got * (b.leader ? (b.hp * 2 < b.maxHp ? 1.1 : 0.7) : 0.3);
        else v = -got * (b.leader ? 1.0 : 0.3);
        b.hp += got;
        defence += std::max(0.0, v);
        return v;
    }

    // Cards in hand that more energy or more draw would let the hero play this turn.
    double cardWorthInHand() const { return f.energy > 0 || f.handPlayable > 0 ? 3.5 : 1.2; }

    // Worth of drawing `n` cards. In battle nothing drawn can be played once no energy is left
    // after this card, nor when the piles hold no card that energy pays for (a free card that
    // draws would otherwise be played for ever in a thin deck).
    double drawWorth(int n) const {
        if (!f.inBattle) return n * cardWorthInHand();
        const int left = f.energy - std::max(0, -card.cardEnergy.Current());
        if (left <= 0 || f.pileCheapest <= 0 || f.pileCheapest > left) return 0.0;
        return n * cardWorthInHand();
    }

    double buff(body& b, const std::string& name, int n) {
        if (n == 0) return 0;
        double v = 0;
        if (n < 0) return 0;  // stacks taken off (a reveal after an attack): nothing to gain
        if (!b.player) {
            if (name == "中毒") v = std::min<double>(b.hp, f.poisonForever ? n * 4.0 : n * (n + 1) / 2.0) * (b.leader ? 0.9 : 0.5);
            else if (name == "流血") v = 2.0 * n * 0.8;
            else if (name == "诅咒") v = std::min<double>(b.hp, n * (n + 1.0)) * 0.8;
            else if (name == "虚弱") v = b.atk > 0 ? std::min(n, 3) * 0.9 * std::max(1, b.atkTimes) : 0.0;
            else if (name == "眩晕") v = b.leader ? 3.0 : b.atk * b.atkTimes * 1.0;
            else if (name == "无法抽牌") v = 4.0;
            else v = -2.0;  // a buff on the enemy
            if (name == "中毒" || name == "流血" || name == "诅咒") {
                damage += v;
                (name == "中毒" ? b.poison : b.bleed) += n;
            } else {
                engine += std::max(0.0, v);
            }
            return v;
        }
        if (name == "强化") v = n * 2.0;
        else if (name == "鼓舞") v = n * (b.leader ? 3.0 : 2.5);
        else if (name == "坚韧") v = n * std::max<double>(1.0, static_cast<double>(f.foes.size())) * 0.8;
        else if (name == "灵感") {
            v = n * 1.5;
            b.inspiration += n;
        }
        else if (name == "圣盾") v = std::max(3, f.incoming / 2);
        else if (name == "隐匿") v = b.leader ? 3.0 : 1.5;
        else if (name == "吸血") v = 2.0;
        else if (name == "法术阻塞") v = 3.0;
        else if (name == "中毒" || name == "流血" || name == "诅咒" || name == "虚弱" || name == "眩晕" || name == "无法抽牌")
            v = -n * 2.0;
        else v = 1.0;
        engine += std::max(0.0, v);
        return v;
    }

    double attribute(body& b, const std::string& attr, int v) {
        const double sign = b.player ? 1.0 : -1.0;
        double w = 0;
        if (attr == "攻击") {
            w = v * (b.leader ? 2.0 : 2.5 * std::max(1, b.atkTimes));
            b.atk += v;
            if (b.leader && b.player) f.heroAtk += v;
        } else if (attr == "生命") {
            w = v * 0.7;
            b.hp += v;
            b.maxHp += v;
        } else if (attr == "反伤") {
            w = v * (static_cast<double>(f.foes.size()) + 1.0) * 1.2;
        } else if (attr == "回血") {
            w = v * 3.0;
        } else if (attr == "回能") {
            w = v * 8.0;
        } else if (attr == "攻击次数") {
            w = v * b.atk * 2.0;
        } else if (attr == "法强") {
            w = v * 2.0;
            if (b.leader && b.player) f.spellPower += v;
        } else {
            w = v * 1.0;
        }
        engine += std::max(0.0, sign * w);
        return sign * w;
    }

    int damageOf(const std::string& type, int base) const {
        int d = base + card.magic.cardDamage.Current();
        if (type == "武器伤害") d += f.heroAtk;
        if (type == "元素伤害") d += f.spellPower;
        return std::max(0, d);
    }

    double one(const actionInformation& a) {
        const std::string type = a.actionType.str();
        const std::string p1 = a.param1.str(), p2 = a.param2.str(), p3 = a.param3.str(), p4 = a.param4.str();
        double v = 0;
        auto each = [&](auto&& fn) {
            for (auto [b, share] : reach(a.target.str())) v += fn(*b, share);
        };
        if (type == "普通伤害" || type == "元素伤害" || type == "武器伤害" || type == "真实伤害") {
            const int d = damageOf(type, num(p1));
            each([&](body& b, double s) { return hurt(b, d, type == "真实伤害", s); });
        } else if (type == "特殊攻击") {
            int d = 0;
            if (p1 == "自身护甲" || p1 == "勇者护甲") d = f.hero.armour;
            else if (p1 == "自身攻击") d = f.heroAtk;
            // The hero's thorns times the card's number.
            if (p1 == "自身反伤") d = f.hero.thorns * std::max(1, num(p3));
            else d += num(p3);
            each([&](body& b, double s) { return hurt(b, d, false, s); });
        } else if (type == "百分比扣血") {
            each([&](body& b, double s) {
                const int base = p2 == "最大生命" ? b.maxHp : b.hp;
                return hurt(b, base * num(p1) / 100, true, s);
            });
        } else if (type == "中毒" || type == "流血" || type == "诅咒") {
            // The stacks burst now: stacks times the number, through armour.
            const int k = num(p1);
            each([&](body& b, double s) {
                const int n = type == "中毒" ? b.poison : b.bleed;
                return hurt(b, n * k, false, s);
            });
        } else if (type == "加护甲") {
            const int n = num(p1);
            each([&](body& b, double s) { return armour(b, static_cast<int>(n * s)); });
        } else if (type == "护甲翻倍") {
            each([&](body& b, double) { return armour(b, b.armour); });
        } else if (type == "护甲转攻击") {
            const int div = std::max(1, num(p1));
            v -= f.hero.armour * 0.3;
            f.heroAtk += f.hero.armour / div;
            f.hero.armour = 0;
        } else if (type == "治疗") {
            each([&](body& b, double s) { return heal(b, static_cast<int>((num(p1) + (p2 == "true" ? f.spellPower : 0)) * s)); });
        } else if (type == "百分比治疗") {
            each([&](body& b, double) { return heal(b, b.maxHp * num(p1) / 100); });
        } else if (type == "抽牌") {
            const int n = num(p1);
            const double w = drawWorth(n);
            v += w;
            engine += w;
            drawEnergy += std::max(0.0, w);
        } else if (type == "改变能量") {
            const int n = num(p1);
            const double w = n > 0 ? std::min(n, std::max(1, f.handPlayable + 1)) * 4.0 : n * 4.0;
            f.energy += n;
            v += w;
            engine += std::max(0.0, w);
            drawEnergy += std::max(0.0, w);
        } else if (type == "加buff") {
            const int n = num(p2);
            each([&](body& b, double s) { return buff(b, p1, n) * s; });
        } else if (type == "buff翻倍") {
            each([&](body& b, double s) { return buff(b, p1, p1 == "中毒" ? b.poison : p1 == "流血" ? b.bleed : 1) * s; });
        } else if (type == "buff转属性" && p1 == "灵感") {
            // 灵感 turned into energy or armour, per stack; "true" spends the stacks.
            const int per = std::max(1, num(p3));
            each([&](body& b, double s) {
                int& stacks = b.inspiration;
                const int n = static_cast<int>(std::max(0, stacks) * per * s);
                double w = 0;
                if (p2 == "能量" && n > 0) {
                    w = std::min(n, std::max(1, f.handPlayable + 1)) * 4.0;
                    f.energy += n;
                    engine += w;
                    drawEnergy += w;
                } else if (p2 == "护甲") {
                    w = armour(b, n);
                } else {
                    w = n * 1.0;
                }
                if (p4 == "true" && s >= 1.0) stacks = 0;
                return w;
            });
        } else if (type == "buff集中") {
            // The target keeps its own stacks: only the others' are gathered.
            int total = 0;
            for (body* b : all())
                if (b->player == f.boss.player && b != chosen) total += p1 == "中毒" ? b->poison : 0;
            v += total * 0.5 + (p1 == "强化" ? 3.0 : 0.0);
        } else if (type == "改变属性") {
            const auto attrs = textHelper::splitList(p1);
            const auto vals = textHelper::splitList(p2);
            for (size_t i = 0; i < attrs.size(); ++i) {
                const int n = num(i < vals.size() ? vals[i] : vals.empty() ? "0" : vals.back());
                each([&](body& b, double s) { return attribute(b, attrs[i], n) * s; });
            }
        } else if (type == "获得特性") {
            each([&](body& b, double) { return b.player ? 2.0 : -2.0; });
            engine += 2.0;
        } else if (type == "召唤随从") {
            if (static_cast<int>(friends(false).size()) >= monsterControl::maxMinions()) {
                // A full row takes no one: the summon does nothing.
            } else if (const monsterInformation* m = monsterRow(p1)) {
                const auto features = textHelper::splitList(m->feature.str());
                const bool hunt = std::ranges::find(features, std::string("猎头")) != features.end();
                const double w = minionWorth(static_cast<int>(m->atk * atkShare(hunt)), m->atkTimes, m->hp, false, false, 0, f.incoming,
                                             std::max(0, m->thorny)) - feeds(m->hp);
                v += w;
                minion += w;
                f.friends.push_back(body{nullptr, false, true, m->hp, m->hp, 0, m->atk, m->atkTimes});
                f.friends.back().hunt = hunt;
            } else {
                v += 4.0;
            }
        } else if (type == "随机召唤物" || type == "召唤复制体") {
            double best = 5.0;
            if (type == "召唤复制体" && chosen) best = bodyWorth(*chosen) * std::max(1, num(p2));
            v += best;
            minion += best;
        } else if (type == "发动攻击") {
            int atk = 0, atBoss = 0;
            if (a.target == "自己") atk = std::max(0, f.heroAtk) * std::max(1, num(p2));
            else
                for (body* b : friends(false)) (b->hunt || p2 == "敌方首领" ? atBoss : atk) += b->atk * std::max(1, num(p3));
            auto list = foes(false);
            v += list.empty() ? atk * 1.0 : atk * 0.8;
            damage += v;
            // Attacks ordered at the boss hit it as a card would.
            if (atBoss > 0) v += hurt(f.boss, atBoss, false, 1.0);
        } else if (type == "准备完毕") {
            for (body* b : friends(false)) v += b->atk * 0.5;
        } else if (type == "杀死随从") {
            each([&](body& b, double s) {
                const double w = b.player ? -bodyWorth(b) : b.atk * 1.8 - clock();
                b.hp = 0;
                return w * s;
            });
        } else if (type == "回收消耗牌" || type == "复制消耗牌") {
            // Worth only what there is to bring back: spent cards, or the deck's spendable spells.
            const int n = type == "回收消耗牌" ? std::min({2, num(p1), f.spent}) : std::min(3, f.spendable);
            const double w = n * (type == "回收消耗牌" ? 3.0 : 2.0);
            v += w;
            engine += w;
        } else if (type == "获得卡牌" || type == "获得随机牌" || type == "检索卡牌" || type == "复制卡牌" ||
                   type == "复制自身" || type == "打出随从牌") {
            const int n = std::max(1, type == "获得卡牌" ? num(p2) : 1);
            const double w = n * (type == "获得卡牌" ? 2.0 : 3.0);
            v += w;
            engine += w;
        } else if (type == "清除增减益") {
            for (auto [b, s] : reach(a.target.str())) v += (b->player ? 1.0 : -1.0) * (1.0 + b->poison + b->bleed) * s;
        } else if (type == "加局内被动") {
            v += 6.0;
            engine += 6.0;
        } else if (type == "改变耗能") {
            v += f.handCards * 2.0;
            engine += f.handCards * 2.0;
        } else if (type == "继承属性") {
            // Every source adds its value (the sum), in the battle-long layer; armour is the
            // sources' hit points.
            int sum = 0, hp = 0;
            for (auto [b, share] : reach(p1))
                if (b->player && !b->leader) {
                    sum += b->atk;
                    hp += std::max(0, b->hp);
                }
            const int factor = p4.empty() ? 1 : num(p4);
            const std::string attr = textHelper::splitList(p2).front();
            if (attr == "攻击" && a.target == "友方首领")
                v += attribute(f.hero, "攻击", sum * factor);
            else if (attr == "护甲" && a.target == "友方首领" && factor > 0)
                v += armour(f.hero, hp * factor);
            else
                v += sum * 2.0;
        } else if (type == "生命攻击转换") {
            each([&](body& b, double) { return b.player ? std::max(0, b.hp - b.atk) * 1.0 - 1.0 : 0.0; });
        } else if (type == "属性翻倍") {
            if (p1 == "法强") v += f.spellPower * 2.0 + 1.0;
            else v += 2.0;
        } else if (type == "根据特性个数") {
            v += 2.0;
        } else if (type == "移除干扰牌") {
            v += 2.0 + num(p2) * 0.5;
        } else if (type == "加金钱") {
            v += 1.0;
        } else if (type == "触发能力") {
            // Worth something only on a minion that holds that ability.
            for (auto [b, share] : reach(a.target.str()))
                if (holds(*b, p1)) v += 4.0 * share;
        } else if (type == "移到最右" || type == "随从回手" || type == "弃牌进抽牌") {
            v += 0.5;
        } else {
            v += 1.0;
        }
        return v;
    }

    double play() {
        if (card.card.type == "随从") {
            const characterClass& m = *card.monster;
            if (static_cast<int>(f.friends.size()) >= monsterControl::maxMinions()) return -1.0;
            // Near the awakening each kill costs more than it brings.
            const double hits = (f.awakeLeft > 0 && f.awakeLeft <= 2 && !m.huntBoss.InBattle() ? 0.5 : 1.0) * atkShare(m.huntBoss.InBattle());
            const double w = minionWorth(static_cast<int>(m.atk.Current() * hits), m.atkTimes.Current(), m.hp.Current(),
                                         m.taunt.InBattle(), m.charge.InBattle(), m.passiveList.size(), f.incoming,
                                         std::max(0, m.thorny.Current())) +
                             std::min(m.hp.Current(), heroIncoming()) * 0.3 - feeds(m.hp.Current());
            minion += w;
            return w;
        }
        double sum = 0;
        for (const auto& name : textHelper::splitList(card.magic.actionList.str())) {
            const actionInformation* a = actionRow(name);
            if (!a) continue;
            double v = one(*a);
            if (!a->conType.empty() && !(a->actionType == "抽牌")) v *= 0.6;
            if (v < 0) harm -= v;
            sum += v;
        }
        if (card.card.word == "干扰") sum += 1.5;  // playing it takes it out of the battle
        return sum;
    }
};

// Stacks the deck's own spells lay in a turn (a hand of five): poison on the boss and 灵感 on the
// hero, so that a card that feeds on them is valued on the field that deck makes.
void deckStacks(fieldGlance& f) {
    int poison = 0, inspiration = 0, cards = 0;
    for (const auto& c : player::deck) {
        if (!c) continue;
        ++cards;
        if (c->card.type != "法术") continue;
        walk w(f, *c, &f.boss);
        w.play();
        poison += std::max(0, w.f.boss.poison - f.boss.poison);
        inspiration += std::max(0, w.f.hero.inspiration - f.hero.inspiration);
    }
    if (cards == 0) return;
    f.boss.poison = poison * 5 / std::max(5, cards);
    f.hero.inspiration = inspiration * 5 / std::max(5, cards);
}

}  // namespace

fieldGlance fieldGlance::live() {
    fieldGlance f;
    monsterIconUI* h = battlefieldControl::hero();
    monsterIconUI* b = battlefieldControl::boss();
    if (h) f.hero = glance(h);
    if (b) f.boss = glance(b);
    for (monsterIconUI* m : monsterControl::minions(false))
        if (!m->isDying) f.foes.push_back(glance(m));
    for (monsterIconUI* m : monsterControl::minions(true))
        if (!m->isDying) f.friends.push_back(glance(m));
    if (h) {
        f.energy = h->character->boss.mp.Current();
        // Weakness can take the attack below 0, and weapon hits lose that much.
        f.heroAtk = h->character->atk.Current();
        f.spellPower = h->character->boss.magicATK.Current();
    }
    f.inBattle = true;
    if (handField* hand = handField::of(true))
        for (cardInHand* v : hand->views())
            if (v->bCardInfo) {
                ++f.handCards;
                if (-v->bCardInfo->cardEnergy.Current() > 0) ++f.handPlayable;
            }
    f.drawPile = static_cast<int>(dealer::heroDrawDeck.size() + dealer::heroDropDeck.size());
    for (const auto* pile : {&dealer::heroDrawDeck, &dealer::heroDropDeck})
        for (const auto& c : *pile)
            if (const int cost = c ? -c->cardEnergy.Current() : 0; cost > 0 && (f.pileCheapest == 0 || cost < f.pileCheapest))
                f.pileCheapest = cost;
    f.spent = static_cast<int>(dealer::heroConsumeDeck.size());
    // The copies are made of the run deck's spent spells, as the game makes them.
    f.spendable = spendableSpells(true);
    if (auto* boss = enemyBossControl::instance.get()) f.awakeLeft = boss->awakeNum;
    for (const auto& m : f.foes) f.incoming += m.atk * m.atkTimes;
    if (b) f.incoming += f.boss.atk;  // the boss's cards hit about as hard as its attack
    f.incoming = std::max(f.incoming, lastTaken);
    f.poisonForever = gameParam::poisonForever;
    if (b && b->character)
        for (const passiveInformation& p : b->character->passiveList) {
            if (p.eventType.str() != "退出战场时" || p.key.str() != "敌人") continue;
            for (const auto& name : textHelper::splitList(p.actionList.str()))
                if (const actionInformation* a = actionRow(name); a && a->actionType.str() == "治疗")
                    f.bossFeeds += num(a->param1.str());
        }
    return f;
}

fieldGlance fieldGlance::typical(int row) {
    fieldGlance f;
    row = std::max(1, row);
    const characterClass* hero = player::playerCharacter.get();
    f.hero = body{nullptr, true, true, hero ? hero->hp.Current() : 70, hero ? std::max(1, hero->hp.full()) : 70, 6, 1, 1};
    // Thorns the deck's own cards would bring in a battle: a little at least.
    f.hero.thorns = std::max(2, hero ? hero->thorny.Current() : 0);
    // Armour the deck's own cards bring by the time a card is played: a turn's three plays at the
    // deck's mean armour a card (an armour deck plays its doubling and its shield blows on ~9, not 6).
    int deckArmour = 0, deckCards = 0;
    for (const auto& c : player::deck) {
        if (!c) continue;
        ++deckCards;
        if (c->card.type != "法术") continue;
        for (const auto& name : textHelper::splitList(c->magic.actionList.str()))
            if (const actionInformation* a = actionRow(name); a && a->actionType.str() == "加护甲") {
                const std::string t = a->target.str();
                if (t == "自己" || t == "友方首领" || t == "全体友方") deckArmour += std::max(0, num(a->param1.str()));
            }
    }
    if (deckCards > 0) f.hero.armour = std::max(f.hero.armour, deckArmour * 3 / deckCards);
    f.boss = body{nullptr, true, false, 50 + 26 * row, 50 + 26 * row, 0, 2 + row, 1};
    for (int i = 0; i < 2; ++i) f.foes.push_back(body{nullptr, false, false, 6 + 2 * row, 6 + 2 * row, 0, 2 + row / 2, 1});
    f.energy = 3;
    f.handCards = 4;
    f.handPlayable = 2;
    f.drawPile = 10;
    f.awakeLeft = 5;
    f.heroAtk = hero ? std::max(1, hero->atk.Current()) : 1;
    f.spellPower = hero ? hero->boss.magicATK.Current() : 0;
    f.incoming = 2 * (2 + row / 2) + 2 + row;
    deckStacks(f);
    // About half of the deck's spendable spells are spent by the middle of a battle.
    for (const auto& c : player::deck)
        if (c && c->card.type == "法术" && c->magic.afterDiscard.OutBattle() == "消耗") ++f.spent;
    f.spent /= 2;
    f.spendable = spendableSpells(false);
    // A deck that brings minions has one on the board most turns.
    int minions = 0;
    for (const auto& c : player::deck)
        if (c && c->card.type == "随从") ++minions;
    if (minions >= 2) f.friends.push_back(body{nullptr, false, true, 4 + row, 4 + row, 0, 2 + row / 2, 1});
    return f;
}

double cardWorth(const battleCardClass& card, const fieldGlance& f, const body* target) {
    walk w(f, card, target);
    return w.play();
}

bool playFirst(const battleCardClass& card, const fieldGlance& f, const body* target) {
    walk w(f, card, target);
    w.play();
    return w.drawEnergy > 0 && w.harm <= 0.0;
}

int dealtToBoss(const battleCardClass& card, const fieldGlance& f, const body* target) {
    walk w(f, card, target);
    w.play();
    return std::max(0, (f.boss.hp + f.boss.armour) - (std::max(0, w.f.boss.hp) + w.f.boss.armour));
}

cardRole roleOf(const battleCardClass& card) {
    walk w(fieldGlance::typical(3), card, nullptr);
    if (!w.f.foes.empty()) w.chosen = &w.f.foes.back();
    w.play();
    const double best = std::max({w.damage, w.defence, w.engine, w.minion});
    if (best <= 0) return cardRole::none;
    if (best == w.minion) return cardRole::minion;
    if (best == w.damage) return cardRole::damage;
    if (best == w.defence) return cardRole::defence;
    return cardRole::engine;
}

double offerWorth(const battleCardClass& card, int row) {
    const fieldGlance f = fieldGlance::typical(row);
    double best = cardWorth(card, f, nullptr);
    if (card.card.type == "法术" && card.magic.needTarget) {
        // Only the characters the spell may be aimed at, as the battle checks them.
        const std::string t = card.magic.targetType.str();
        std::vector<const body*> may;
        const bool anyMinion = t == "法术当前目标随从", any = t == "法术当前目标" || t.empty();
        if (t == "敌方目标" || any) may.push_back(&f.boss);
        if (t == "敌方目标" || t == "敌方目标随从" || anyMinion || any) may.push_back(&f.foes.back());
        if (t == "友方目标" || any) may.push_back(&f.hero);
        if (!f.friends.empty() && (t == "友方目标" || t == "友方目标随从" || anyMinion || any)) may.push_back(&f.friends.back());
        best = may.empty() ? 0.0 : -1e9;
        for (const body* b : may) best = std::max(best, cardWorth(card, f, b));
    }
    // A card dearer than a turn's energy waits for energy cards: seldom played.
    const int cost = -card.cardEnergy.Current();
    const characterClass* hero = player::playerCharacter.get();
    const int turnEnergy = hero ? std::max(1, hero->boss.turnMP.Current() + std::max(0, hero->boss.mp.Current())) : 3;
    if (cost > turnEnergy) best *= 0.25;
    return best / offerCost(card);
}

double offerCost(const battleCardClass& card) {
    // A card takes a draw and a place in the deck even when it is free, so a free card is worth
    // what it does, not twice that (the play-time price per energy keeps its own floor).
    return std::max(1.0, static_cast<double>(-card.cardEnergy.Current()));
}

double deckWants(const battleCardClass& card, int row) {
    (void)row;
    // Shares a sound deck keeps: mostly damage, a solid guard, some engine and a few minions.
    static const double share[] = {0.45, 0.25, 0.15, 0.15, 0.0};
    int counts[5] = {0, 0, 0, 0, 0};
    int total = 0;
    for (const auto& c : player::deck)
        if (c) {
            ++counts[static_cast<int>(roleOf(*c))];
            ++total;
        }
    const int r = static_cast<int>(roleOf(card));
    if (r == static_cast<int>(cardRole::none) || total == 0) return 0;
    return (share[r] - static_cast<double>(counts[r]) / total) * 10.0;
}

}  // namespace runsim
