#!/usr/bin/env python3
"""Writes the game's data tables into assets/Resources/.

The JSON files in assets/Resources/ are what the game ships and reads; this script is how they
were made. Edit the figures below and run it again to rebalance, then run the content checker
(the test program test_content) and update assets/Resources/README.md when the curve moves.

    tools/content/make_tables.py            # writes the eight tables
    tools/content/make_tables.py --report   # also prints the difficulty curve it implies
"""

import json
import math
import sys
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "assets" / "Resources"

# ----------------------------------------------------------------------------------------------
# Figures
# ----------------------------------------------------------------------------------------------

SLIME, SKELTON, KINOKO, GOLEM, WITCH, DRAGON = 1, 2, 3, 4, 5, 6
KNIGHT, WARRIOR, ARCHER, SHIELD, RIDER, CHEMIST, GIGANT, LANCER = range(257, 265)
BRAVE, WIZARD, HEALER, FIGHTER, MANAGER1, DUMMY, MANAGER2, QUEEN = range(513, 521)
MAOU, PARTNER, SPECIAL, ELF = 769, 770, 771, 2562

NONE, POISON, PARALYSIS = 0, 1, 2

# The word of each area's name that the heroes met there first carry in their own names.
AREA_WORDS = {1: "迷宮", 2: "森", 3: "砂漠", 4: "氷河", 5: "峡谷", 6: "火山", 7: "城塞", 8: "宮殿"}
RANK_TITLES = {1: "見習い", 2: "若手", 3: "熟練", 4: "精鋭", 5: "歴戦", 6: "英雄"}

MERGE_GROWTH = 2.2  # HP and attack per merge level
RANK_GROWTH = 1.8   # HP and attack per hero rank
HERO_HP = 2.0       # every hero's health and attack, times the rank-1 figures below
HERO_ATK = 1.5
WIDE_FACTOR = 1.5   # a wide attack counts as one and a half targets in DPS


def dps(atk, hits, span, wide):
    """Damage per second: hits per attack cycle of `span` steps at 30 steps a second."""
    return round(atk * hits * 30.0 / span * (WIDE_FACTOR if wide else 1.0), 1)


def pattern(hits, span):
    """Hit steps spread over the cycle, the first at a third of it."""
    first = span // 3
    if hits == 1:
        return str(first)
    step = (span - first) // hits
    return ",".join(str(first + i * step) for i in range(hits))


def row(**kw):
    """A Status row with every column, in the record's order."""
    base = dict(Name="", Rank=1, Text="", Description="", Type=0, ATK=0, HP=0, Sta=0, Spd=0, Range=1,
                AtkLoop=1, AtkSpan=30, breakFrame=30, ChantTime=0, DPS=0.0, AtkPattern="10",
                HitEffectX="0", HitEffectY="40", isWide=False, BadType=NONE, BadPow=0, PoisonR=30,
                ParalysisR=30, StanPow=0, DropMP=0, DropExp=0, CDPS=0.0, CATK=0, CHP=0, CSta=0, CSp=0,
                CStanPow=0)
    base.update(kw)
    # Challenge battles use the same figures; their growth comes from the waves and level-ups.
    base.update(CDPS=base["DPS"], CATK=base["ATK"], CHP=base["HP"], CSta=base["Sta"], CSp=base["Spd"],
                CStanPow=base["StanPow"])
    return base


# Monsters: level-1 values; merge levels 2 and 3 grow by MERGE_GROWTH.
# (id, names by level, text, descriptions, hp, atk, hits, span, spd, range, sta, stanPow, wide,
#  bad, badPow, chant, hit-effect y, notional DPS multiplier)
MONSTERS = [
    (SLIME, ["スライム", "でかスライム", "スライム大王"], "ぷるぷる担当",
     ["魔王のキッチン生まれのぷるぷる。体当たりしか知らないが、数で押す。",
      "スライム同士をくっつけたら大きくなった。おかわり自由。",
      "ぷるぷる界の頂点。王冠はゼリーでできている。"],
     40, 5, 1, 30, 22, 1, 60, 12, False, NONE, 0, 0, 25, 1.0),
    (SKELTON, ["スケルトン", "スケルトン剣士", "スケルトン将軍"], "カタカタ担当",
     ["骨だけなので軽い。二回斬りが得意だが、すぐバラバラになる。",
      "骨密度アップ。カルシウムは魔王様の煮干しから。",
      "骨の髄まで戦士。マントは鍋つかみのおさがり。"],
     34, 4, 2, 30, 20, 1, 50, 10, False, NONE, 0, 0, 30, 1.0),
    (KINOKO, ["キノコ", "どくキノコ", "大王キノコ"], "毒担当",
     ["かじると毒がまわる。食べないでください。",
      "毒がさらに濃くなった。胞子でくしゃみが止まらない。",
      "森の奥でも見かけない巨大キノコ。毒の強さも大王級。"],
     50, 4, 1, 30, 17, 1, 70, 8, False, POISON, 10, 0, 25, 1.0),
    (GOLEM, ["ゴーレム", "岩のゴーレム", "鋼のゴーレム"], "壁担当",
     ["土をこねて作った力持ち。足はおそいが、とにかく固い。",
      "岩でできたゴーレム。殴られた勇者はしびれて動けない。",
      "鋼鉄の体は勇者の剣もはね返す。錆びるので雨の日は休み。"],
     160, 10, 1, 45, 11, 1, 200, 30, False, PARALYSIS, 12, 0, 42, 1.0),
    # The Witch's own swing does nothing; its tornado hits everyone in reach up to five times.
    (WITCH, ["見習いウィッチ", "ウィッチ", "大魔女ウィッチ"], "竜巻担当",
     ["竜巻の魔法をおぼえたて。ほうきの運転はまだ下手。",
      "竜巻でまとめて吹き飛ばす。おやつ代は魔王様のツケ。",
      "大きな竜巻を呼ぶ大魔女。魔王様より偉そう。"],
     44, 6, 1, 40, 15, 2, 50, 5, True, NONE, 0, 60, 38, 5 * 40 / 105.0),
    (DRAGON, ["ちびドラゴン", "ドラゴン", "蒼炎ドラゴン"], "火力担当",
     ["小さくても立派な火を吹く。キッチンのコンロ係。",
      "炎のブレスで前の敵をまとめて焼く。焼き加減は強火のみ。",
      "青い炎を吐く伝説の竜。鍋が一瞬で沸く。"],
     120, 8, 3, 60, 14, 5, 120, 15, True, NONE, 0, 0, 58, 1.0),
]

# Heroes: rank-1 values; ranks 2-6 grow by RANK_GROWTH.
# (id, name, blurb, hp, atk, hits, span, spd, range, sta, stanPow, wide, bad, badPow)
HEROES = [
    (KNIGHT, "ナイト", "剣と鎧の正統派。魔王の鍋をねらってまっすぐ歩いてくる。", 50, 5, 1, 30, 16, 1, 60, 12, False, NONE, 0),
    (WARRIOR, "ウォーリア", "大きな斧をふり回す力自慢。一撃が重い。", 70, 8, 1, 40, 13, 1, 80, 20, False, NONE, 0),
    (ARCHER, "アーチャー", "遠くから矢を放つ。近づかれると弱い。", 30, 4, 1, 36, 15, 4, 40, 6, False, NONE, 0),
    (SHIELD, "シールダー", "大盾で仲間を守るだけで攻撃はしない。ドラゴンの炎もさえぎる。", 120, 0, 1, 30, 10, 1, 200, 0, False, NONE, 0),
    (RIDER, "ライダー", "馬に乗って駆けてくる。とにかく足が速い。", 60, 6, 1, 30, 28, 1, 60, 14, False, NONE, 0),
    (CHEMIST, "ケミスト", "あやしい薬びんを投げてくる。毒の煙に注意。奥の地方ほど薬が濃い。", 40, 5, 1, 45, 13, 3, 50, 20, True, POISON, 15),
    (GIGANT, "ギガント", "見上げるほどの大男。まわりをまとめてなぎ払う。", 220, 14, 1, 60, 9, 1, 300, 40, True, NONE, 0),
    (LANCER, "ランサー", "長い槍で前の敵をまとめて貫く。", 80, 9, 1, 36, 15, 2, 90, 18, True, NONE, 0),
]
RANK_NOTES = {1: "まだまだ新米。", 2: "そこそこ場数を踏んでいる。", 3: "腕の立つ熟練者。", 4: "王国が誇る精鋭。",
              5: "数々の戦いを生き抜いた猛者。", 6: "国じゅうに名の知れた英雄。"}
HERO_DROP_MP = {1: 3, 2: 6, 3: 12, 4: 24, 5: 48, 6: 96}
HERO_DROP_EXP = {1: 3, 2: 5, 3: 8, 4: 12, 5: 18, 6: 27}

# The party, the demon lord and the others: full rows.
PARTY = [
    row(Name="勇者", Rank=1, Type=BRAVE, Text="主人公（自称）",
        Description="王国に選ばれた勇者。魔王の鍋をひっくり返すのが夢。マネージャー同伴でやってくる。",
        HP=2400, ATK=120, Sta=600, Spd=18, StanPow=60, AtkPattern=pattern(1, 30), DPS=dps(120, 1, 30, False),
        HitEffectY="55", PoisonR=120, ParalysisR=120, DropMP=400, DropExp=60),
    row(Name="覚醒勇者", Rank=2, Type=BRAVE, Text="主人公（本物）",
        Description="修行で覚醒した勇者。必殺の三連斬りを放つ。仲間になると頼もしい。",
        HP=6000, ATK=260, Sta=900, Spd=19, StanPow=90, ChantTime=300, AtkPattern=pattern(1, 30),
        DPS=dps(260, 1, 30, False), HitEffectY="55", PoisonR=180, ParalysisR=180, DropMP=1200, DropExp=90),
    row(Name="魔法使い", Type=WIZARD, Text="隕石の人",
        Description="隕石を降らせる大魔法の使い手。その場から一歩も動かない。",
        HP=2600, ATK=70, Sta=300, Spd=0, Range=5, StanPow=30, ChantTime=300, AtkPattern=pattern(1, 45),
        AtkSpan=45, breakFrame=45, DPS=40.0, HitEffectY="54", PoisonR=90, ParalysisR=90, DropMP=240, DropExp=50),
    row(Name="僧侶", Type=HEALER, Text="回復の人",
        Description="仲間の傷をまとめて治す。動かずに祈り続ける。",
        HP=1500, ATK=0, Sta=300, Spd=0, Range=3, StanPow=0, ChantTime=450, AtkPattern=pattern(1, 30),
        DPS=20.0, HitEffectY="53", PoisonR=80, ParalysisR=80, DropMP=100, DropExp=40),
    row(Name="格闘家", Type=FIGHTER, Text="腹ぺこの人",
        Description="拳ひとつで戦う武闘家。いつもお腹をすかせている。",
        HP=500, ATK=24, Sta=400, Spd=20, StanPow=25, AtkPattern=pattern(3, 36), AtkLoop=3, AtkSpan=36,
        breakFrame=36, DPS=dps(24, 3, 36, False), HitEffectY="54", PoisonR=60, ParalysisR=60, DropMP=50,
        DropExp=30),
    row(Name="マネージャー", Rank=1, Type=MANAGER1, Text="段取りの人",
        Description="勇者のスケジュールを管理する。戦いも一応こなす。",
        HP=400, ATK=16, Sta=300, Spd=14, StanPow=20, AtkPattern=pattern(1, 30), DPS=dps(16, 1, 30, False),
        HitEffectY="55", PoisonR=60, ParalysisR=60, DropMP=40, DropExp=20),
    row(Name="チーフマネージャー", Rank=2, Type=MANAGER1, Text="段取りの人（上司）",
        Description="勇者のそばを離れない敏腕。いつも二歩うしろからついてくる。",
        HP=900, ATK=40, Sta=400, Spd=18, StanPow=30, AtkPattern=pattern(1, 30), DPS=dps(40, 1, 30, False),
        HitEffectY="55", PoisonR=80, ParalysisR=80, DropMP=120, DropExp=30),
    row(Name="マネージャー改", Type=MANAGER2, Text="本気の人",
        Description="本気を出したマネージャー。槍を投げて戦う。残業代は魔王持ち。",
        HP=1200, ATK=30, Sta=400, Spd=16, Range=4, StanPow=25, AtkPattern=pattern(1, 36), AtkSpan=36,
        breakFrame=36, DPS=dps(30, 1, 36, False), HitEffectY="60", PoisonR=90, ParalysisR=90, DropMP=0,
        DropExp=0),
    row(Name="女王", Type=QUEEN, Text="高笑いの人",
        Description="コルタ王国の女王。高笑いとともにすべてをなぎ払う。",
        HP=30000, ATK=600, Sta=2000, Spd=12, Range=2, StanPow=150, ChantTime=90, isWide=True,
        AtkPattern=pattern(1, 40), AtkSpan=40, breakFrame=40, DPS=dps(600, 1, 40, True), HitEffectY="55",
        PoisonR=400, ParalysisR=400, DropMP=6000, DropExp=200),
    row(Name="ダミー人形", Type=DUMMY, Text="練習用",
        Description="練習用のわら人形。戦場には出てこない。", HP=1, AtkPattern="10"),
    row(Name="魔王", Type=MAOU, Text="キッチンの主",
        Description="キッチンの主。世界征服より今日の献立で頭がいっぱい。", HP=1, AtkPattern="10"),
    row(Name="相棒コウモリ", Type=PARTNER, Text="ツッコミ担当",
        Description="魔王の相棒。レシピを運んだり、ツッコミを入れたりと大忙し。", HP=1, AtkPattern="10"),
    row(Name="謎の影", Type=SPECIAL, Text="？？？",
        Description="ときどき現れる正体不明の影。どこか魔王にそっくり……？", HP=1, AtkPattern="10"),
    row(Name="エルフ", Type=ELF, Text="森の住人",
        Description="精霊の森に住むエルフ。魔王のキッチンに興味しんしん。", HP=1, AtkPattern="10"),
]

# ----------------------------------------------------------------------------------------------
# Stages: boss (kind, rank) and the ordinary wave columns (kind, rank, weight)
# ----------------------------------------------------------------------------------------------

K, W, A, S, R, C, G, L = KNIGHT, WARRIOR, ARCHER, SHIELD, RIDER, CHEMIST, GIGANT, LANCER
STAGES = {
    (1, 1): ((K, 2), [(K, 1, 7), (W, 1, 3)]),
    (1, 2): ((W, 2), [(K, 1, 6), (W, 1, 4)]),
    (1, 3): ((A, 2), [(K, 1, 5), (W, 1, 3), (A, 1, 2)]),
    (1, 4): ((K, 2), [(K, 1, 4), (W, 1, 3), (A, 1, 3)]),
    (1, 5): ((G, 1), [(K, 1, 4), (W, 1, 3), (A, 1, 2), (K, 2, 1)]),
    (2, 1): ((A, 3), [(K, 1, 3), (W, 1, 2), (A, 1, 3), (S, 1, 2)]),
    (2, 2): ((W, 3), [(K, 2, 2), (W, 1, 3), (A, 1, 3), (S, 1, 2)]),
    (2, 3): ((K, 3), [(K, 2, 3), (W, 2, 2), (A, 1, 3), (S, 1, 2)]),
    (2, 4): ((W, 3), [(K, 2, 3), (W, 2, 3), (A, 2, 2), (S, 2, 2)]),
    (2, 5): ((FIGHTER, 1), [(K, 2, 3), (W, 2, 3), (A, 2, 2), (S, 2, 2)]),
    (3, 1): ((R, 3), [(R, 2, 3), (W, 2, 3), (A, 2, 2), (S, 2, 2)]),
    (3, 2): ((W, 3), [(R, 2, 3), (W, 2, 2), (A, 2, 2), (S, 2, 1), (C, 1, 2)]),
    (3, 3): ((R, 3), [(R, 2, 3), (K, 2, 2), (A, 2, 2), (S, 2, 1), (C, 2, 2)]),
    (3, 4): ((C, 3), [(R, 2, 3), (W, 2, 2), (A, 2, 2), (S, 2, 1), (C, 2, 2)]),
    (3, 5): ((G, 3), [(R, 2, 3), (W, 2, 2), (A, 2, 2), (S, 2, 1), (C, 2, 2), (K, 3, 1)]),
    (4, 1): ((K, 4), [(K, 3, 3), (S, 3, 2), (R, 2, 3), (A, 2, 2), (C, 2, 1)]),
    (4, 2): ((R, 4), [(K, 3, 3), (S, 3, 2), (R, 3, 2), (A, 2, 2), (C, 2, 1)]),
    (4, 3): ((W, 4), [(K, 3, 2), (S, 3, 2), (R, 3, 2), (A, 3, 2), (W, 3, 2), (C, 2, 1)]),
    (4, 4): ((K, 4), [(K, 3, 2), (S, 3, 2), (R, 3, 2), (A, 3, 2), (W, 3, 2), (C, 2, 1)]),
    (4, 5): ((G, 4), [(K, 3, 3), (S, 3, 2), (R, 3, 2), (A, 3, 2), (W, 3, 2), (C, 2, 1)]),
    (5, 1): ((W, 4), [(G, 3, 1), (A, 3, 3), (R, 3, 3), (W, 3, 2), (C, 2, 1)]),
    (5, 2): ((R, 4), [(G, 3, 1), (A, 3, 2), (R, 3, 3), (W, 3, 3), (C, 2, 2)]),
    (5, 3): ((G, 4), [(G, 3, 1), (A, 4, 2), (R, 3, 3), (W, 3, 2), (C, 3, 1)]),
    (5, 4): ((W, 4), [(G, 3, 1), (A, 4, 2), (R, 4, 2), (W, 3, 3), (C, 3, 1)]),
    (5, 5): ((BRAVE, 1), [(G, 3, 2), (A, 4, 2), (R, 4, 2), (W, 4, 2), (C, 3, 1), (K, 4, 1)]),
    (6, 1): ((L, 5), [(L, 4, 2), (G, 3, 1), (W, 4, 3), (C, 3, 1), (K, 4, 2)]),
    (6, 2): ((W, 5), [(L, 4, 2), (G, 4, 1), (W, 4, 3), (C, 3, 1), (K, 4, 2)]),
    (6, 3): ((K, 5), [(L, 4, 2), (G, 4, 1), (W, 4, 2), (C, 3, 2), (K, 4, 2), (R, 4, 1)]),
    (6, 4): ((L, 5), [(L, 4, 3), (G, 4, 1), (W, 4, 2), (C, 3, 2), (K, 4, 2), (R, 4, 1)]),
    (6, 5): ((BRAVE, 2), [(L, 4, 3), (G, 4, 2), (W, 4, 2), (C, 3, 2), (K, 4, 2), (R, 4, 1)]),
    (7, 1): ((L, 5), [(L, 5, 2), (S, 5, 2), (K, 5, 2), (A, 4, 2), (R, 4, 1), (G, 4, 1)]),
    (7, 2): ((K, 6), [(L, 5, 2), (S, 5, 2), (K, 5, 2), (A, 5, 2), (R, 4, 1), (G, 4, 1)]),
    (7, 3): ((A, 6), [(L, 5, 2), (S, 5, 2), (K, 5, 2), (A, 5, 2), (R, 5, 1), (G, 4, 1)]),
    (7, 4): ((L, 6), [(L, 5, 2), (S, 5, 2), (K, 5, 3), (A, 5, 2), (R, 5, 1), (G, 4, 1)]),
    (7, 5): ((G, 6), [(L, 5, 3), (S, 5, 2), (K, 5, 2), (A, 5, 2), (R, 5, 1), (G, 4, 1)]),
    (8, 1): ((K, 6), [(K, 5, 2), (W, 5, 2), (A, 5, 2), (S, 5, 1), (R, 5, 1), (C, 3, 1), (G, 5, 1), (L, 5, 1)]),
    (8, 2): ((W, 6), [(K, 6, 1), (W, 5, 2), (A, 5, 2), (S, 5, 1), (R, 5, 2), (C, 3, 1), (G, 5, 1), (L, 5, 1)]),
    (8, 3): ((R, 6), [(K, 6, 2), (W, 5, 2), (A, 5, 2), (S, 6, 1), (R, 5, 2), (C, 3, 1), (G, 5, 1), (L, 5, 1)]),
    (8, 4): ((L, 6), [(K, 6, 2), (W, 6, 1), (A, 5, 2), (S, 6, 1), (R, 6, 1), (C, 3, 1), (G, 5, 1), (L, 6, 1)]),
    (8, 5): ((QUEEN, 1), [(K, 6, 2), (W, 6, 2), (A, 6, 2), (S, 6, 1), (R, 6, 1), (C, 3, 1), (G, 5, 1), (L, 6, 1)]),
}
STAGE_REWARDS = {(1, 5): GOLEM, (3, 1): WITCH, (4, 3): DRAGON}  # recipes that unlock a monster


def stage_no(area, stage):
    return stage + 5 * (area - 1)


def boss_count(area, stage):
    return 5 + 4 * (area - 1) + stage


def spawn_timing(area, stage):
    return round(7.0 - 0.05 * (stage_no(area, stage) - 1), 1)


def clear_bonus(area, stage):
    bonus = 60 * 1.2 ** (stage_no(area, stage) - 1) * (1.5 if stage == 5 else 1.0)
    return nice(bonus)


def nice(v):
    """Rounds a price or payment to two significant figures."""
    if v < 100:
        return int(round(v / 5.0) * 5) or 5
    digits = int(math.floor(math.log10(v))) - 1
    return int(round(v / 10 ** digits) * 10 ** digits)


# ----------------------------------------------------------------------------------------------
# Power-ups
# ----------------------------------------------------------------------------------------------

RESPAWN_SECONDS = [25.0, 18.0, 14.0, 11.0, 9.0, 7.5, 6.5, 5.5, 5.0, 4.5]
RESPAWN_PRICES = [100, 300, 700, 1600, 3500, 8000, 18000, 40000, 90000]
POT_HP = [300, 450, 680, 1000, 1500, 2300, 3400, 5100, 7700, 11500]
POT_PRICES = [80, 250, 600, 1400, 3200, 7500, 17000, 38000, 85000]
MERGE_PRICES = {SLIME: (150, 700), SKELTON: (150, 700), KINOKO: (150, 700), GOLEM: (500, 2500),
                WITCH: (1200, 5000), DRAGON: (4000, 12000)}
BASE_PRICE = {SLIME: 500, SKELTON: 500, KINOKO: 500, GOLEM: 800, WITCH: 1000, DRAGON: 1500}
BASE_GROWTH = 3.0
MONSTER_NAMES = {SLIME: "スライム", SKELTON: "スケルトン", KINOKO: "キノコ", GOLEM: "ゴーレム", WITCH: "ウィッチ",
                 DRAGON: "ドラゴン"}


def base_prices(cid):
    return [nice(BASE_PRICE[cid] * BASE_GROWTH ** n) for n in range(9)]


# The purchases a player is meant to have made when entering each area (see README.md).
# area: (respawn level, pot level, {monster: merge cap}, {monster: base level})
S3 = (SLIME, SKELTON, KINOKO)
PLAN = {
    1: (0, 0, {}, {}),
    2: (1, 1, dict.fromkeys(S3, 2), {}),
    3: (2, 2, {**dict.fromkeys(S3, 2), GOLEM: 2}, {}),
    4: (3, 3, {**dict.fromkeys(S3, 3), GOLEM: 2}, {}),
    5: (4, 4, {**dict.fromkeys(S3, 3), GOLEM: 3, WITCH: 2}, {**dict.fromkeys(S3, 1), GOLEM: 1}),
    6: (5, 5, {**dict.fromkeys(S3, 3), GOLEM: 3, WITCH: 3, DRAGON: 2}, {**dict.fromkeys(S3, 2), GOLEM: 1}),
    7: (6, 6, {m: 3 for m in MONSTER_NAMES}, {**dict.fromkeys(S3, 2), GOLEM: 2, WITCH: 1, DRAGON: 1}),
    8: (7, 7, {m: 3 for m in MONSTER_NAMES}, {**dict.fromkeys(S3, 3), GOLEM: 3, WITCH: 2, DRAGON: 2}),
}

# ----------------------------------------------------------------------------------------------
# Building the rows
# ----------------------------------------------------------------------------------------------


def first_areas():
    """(hero, rank) -> the first area whose stages send it."""
    seen = {}
    for (area, stage) in sorted(STAGES):
        boss, columns = STAGES[(area, stage)]
        for kind, rank in [boss] + [(k, r) for k, r, _ in columns]:
            seen.setdefault((kind, rank), area)
    return seen


def nearest_met_area(met, cid, rank):
    """For a rank no stage sends: the area of the nearest rank of that hero that one does."""
    for d in range(1, 6):
        for r in (rank - d, rank + d):
            if (cid, r) in met:
                return met[(cid, r)]
    return 1


def status_rows():
    rows = []
    for (cid, names, text, descs, hp, atk, hits, span, spd, rng, sta, stan, wide, bad, badPow, chant, hitY,
         dpsMul) in MONSTERS:
        for lv in (1, 2, 3):
            g = MERGE_GROWTH ** (lv - 1)
            a = round(atk * g)
            rows.append(row(
                Name=names[lv - 1], Rank=lv, Text=text, Description=descs[lv - 1], Type=cid, ATK=a,
                HP=round(hp * g), Sta=round(sta * 1.5 ** (lv - 1)), Spd=spd + lv - 1, Range=rng, AtkLoop=hits,
                AtkSpan=span, breakFrame=span, ChantTime=chant, DPS=round(dps(a, hits, span, wide) * dpsMul, 1),
                AtkPattern=pattern(hits, span), HitEffectY=str(hitY), isWide=wide, BadType=bad,
                BadPow=round(badPow * 1.5 ** (lv - 1)), PoisonR=round(40 * 1.5 ** (lv - 1)),
                ParalysisR=round(40 * 1.5 ** (lv - 1)), StanPow=round(stan * 1.5 ** (lv - 1))))
    met = first_areas()
    for (cid, name, blurb, hp, atk, hits, span, spd, rng, sta, stan, wide, bad, badPow) in HEROES:
        for rank in range(1, 7):
            g = RANK_GROWTH ** (rank - 1)
            a = round(atk * HERO_ATK * g)
            area = met.get((cid, rank)) or nearest_met_area(met, cid, rank)
            rows.append(row(
                Name=f"{AREA_WORDS[area]}の{RANK_TITLES[rank]}{name}", Rank=rank, Text=f"ランク{rank}",
                Description=blurb + RANK_NOTES[rank], Type=cid, ATK=a, HP=round(hp * HERO_HP * g),
                Sta=round(sta * 1.4 ** (rank - 1)), Spd=spd + rank - 1, Range=rng, AtkLoop=hits, AtkSpan=span,
                breakFrame=span, DPS=dps(a, hits, span, wide), AtkPattern=pattern(hits, span), HitEffectY="40",
                isWide=wide, BadType=bad, BadPow=round(badPow * 1.4 ** (rank - 1)),
                PoisonR=round(30 * 1.4 ** (rank - 1)), ParalysisR=round(30 * 1.4 ** (rank - 1)),
                StanPow=round(stan * 1.4 ** (rank - 1)), DropMP=HERO_DROP_MP[rank], DropExp=HERO_DROP_EXP[rank]))
    return rows + PARTY


def stage_rows():
    rows = []
    for (area, stage) in sorted(STAGES):
        (boss, bossRank), columns = STAGES[(area, stage)]
        r = dict(Area=area, Stage=stage, Round=0)
        ids = [boss] + [k for k, _, _ in columns]
        ranks = [bossRank] + [rk for _, rk, _ in columns]
        weights = [w for _, _, w in columns]
        for n in range(1, 11):
            r[f"ENa{n}"] = ids[n - 1] if n <= len(ids) else 0
        for n in range(1, 11):
            r[f"Ra{n}"] = ranks[n - 1] if n <= len(ranks) else 0
        pay = expected_pay(area, stage)
        r.update(BossCnt=boss_count(area, stage), SpawnTiming=spawn_timing(area, stage),
                 ClearBonus=clear_bonus(area, stage), IdleMP=nice(pay * 0.4))
        for n in range(1, 10):
            r[f"Per{n}"] = weights[n - 1] if n <= len(weights) else 0
        r.update(ClearTime=int(round(boss_count(area, stage) * spawn_timing(area, stage) + 30)), GotMp=pay)
        rows.append(r)
    return rows


def expected_pay(area, stage):
    """Clear bonus plus the magic power of the heroes felled before and with the boss."""
    (boss, bossRank), columns = STAGES[(area, stage)]
    total = sum(w for _, _, w in columns)
    drop = sum(w * HERO_DROP_MP[rk] for _, rk, w in columns) / total
    return int(clear_bonus(area, stage) + boss_count(area, stage) * drop + boss_drop(boss, bossRank))


def boss_drop(cid, rank):
    if 257 <= cid <= 264:
        return HERO_DROP_MP[rank]
    return next(p["DropMP"] for p in PARTY if p["Type"] == cid and p["Rank"] == rank)


def cost_rows():
    rows = []

    def cost(code, name, descs, prices, values):
        r = dict(CodeNo=code, Name=name)
        for n in range(1, 10):
            r[f"Description{n}"] = descs[n - 1] if n <= len(descs) else ""
        for n in range(1, 10):
            r[f"Lv{n}"] = prices[n - 1] if n <= len(prices) else 0
        for n in range(10):
            r[f"Value{n}"] = values[n]
        rows.append(r)

    cost(1, "食材の補充スピード",
         [f"食材が出てくるまでの時間が\r\n{fmt(RESPAWN_SECONDS[n])}秒→{fmt(RESPAWN_SECONDS[n + 1])}秒になる" for n in range(9)],
         RESPAWN_PRICES, RESPAWN_SECONDS)
    cost(2, "魔王の鍋の丈夫さ",
         [f"魔王の鍋のHPが\r\n{POT_HP[n]}→{POT_HP[n + 1]}になる" for n in range(9)], POT_PRICES, POT_HP)
    for i, cid in enumerate(MONSTER_NAMES):
        name = MONSTER_NAMES[cid]
        cost(16 + i, f"{name}の合体レシピ",
             [f"{name}がレベル2まで\r\n合体できるようになる", f"{name}がレベル3まで\r\n合体できるようになる"],
             list(MERGE_PRICES[cid]), [1, 2, 3, 3, 3, 3, 3, 3, 3, 3])
    for i, cid in enumerate(MONSTER_NAMES):
        name = MONSTER_NAMES[cid]
        cost(32 + i, f"{name}の基礎トレーニング",
             [f"{name}のHPと攻撃力が\r\n{2 ** n}倍→{2 ** (n + 1)}倍になる" for n in range(9)], base_prices(cid),
             [2 ** n for n in range(10)])
    return rows


def fmt(v):
    return f"{v:g}"


# ----------------------------------------------------------------------------------------------
# Challenge
# ----------------------------------------------------------------------------------------------

def lvup_rows():
    def card(name, no, texts):
        r = dict(Name=name, SkillNo=no)
        for n in range(1, 11):
            r[f"Lv{n}"] = texts[n - 1] if n <= len(texts) else ""
        return r

    rows = [
        card("格闘家", 1, ["格闘家のスキルが使えるようになる", "呼び出す格闘家がタフで強くなる",
                        "格闘家がさらに強くなり、お腹がすきにくくなる"]),
        card("僧侶", 2, ["僧侶のスキルが使えるようになる（HP30%回復）", "回復量が60%にアップ",
                       "HPを全回復し、そのあと少しずつ回復し続ける"]),
        card("魔法使い", 3, ["魔法使いのスキルが使えるようになる", "降らせる隕石が8個に増え、威力もアップ",
                         "隕石が12個に増え、威力もさらにアップ"]),
        card("勇者", 4, ["勇者のスキルが使えるようになる", "斬撃の威力がアップ", "斬撃が4回になり、威力もさらにアップ"]),
        card("マネージャー", 5, ["マネージャーのスキルが使えるようになる", "呼び出すマネージャーが強くなる",
                           "本気のマネージャー改が来て、槍を投げて戦う"]),
        card("女王", 6, ["女王のスキルが使えるようになる", "女王の一撃の威力がアップ", "女王の一撃がさらに強くなる"]),
        card("鍋の強化", 17, ["鍋の最大HPが50%アップして全回復"] * 5),
        card("ゲームスピード", 18, ["ぜんぶのスピードが30%アップ。勇者も速くなるので注意"] * 3),
        card("食材の補充", 19, ["食材が出てくるまでの時間が1秒短くなる"] * 10),
        card("モンスターの攻撃力", 20, ["すべてのモンスターの攻撃力が10%アップ"] * 10),
        card("モンスターの体力", 21, ["すべてのモンスターのHPが10%アップ"] * 10),
    ]
    for i, cid in enumerate((SLIME, SKELTON, KINOKO)):
        name = MONSTER_NAMES[cid]
        rows.append(card(name, 33 + i, [f"{name}がレベル2まで合体できる", f"{name}がレベル3まで合体できる"]
                         + [f"{name}の能力が30%アップ"] * 3))
    for i, cid in enumerate((GOLEM, WITCH, DRAGON)):
        name = MONSTER_NAMES[cid]
        rows.append(card(name, 36 + i, [f"{name}が食材として出てくるようになる", f"{name}がレベル2まで合体できる",
                                        f"{name}がレベル3まで合体できる"] + [f"{name}の能力が30%アップ"] * 3))
    rows.append(card("鍋の修理", 81, ["鍋のHPを10%回復する"]))
    rows.append(card("スキル急速チャージ", 82, ["チャージ中のスキルのクールタイムが10秒短くなる"]))
    return rows


def exp_needed(lv):
    return int(round(14 + 5 * (lv - 1) ** 1.45))


def exp_rows():
    return [dict(Lv=lv, Exp=exp_needed(lv)) for lv in range(1, 121)]


SHOP = [
    ("モンスターの体力", 1, "チャレンジでモンスターのHPが1レベルごとに20%アップ", 20, 1.3, 20),
    ("モンスターの攻撃力", 2, "チャレンジでモンスターの攻撃力が1レベルごとに20%アップ", 20, 1.3, 20),
    ("モンスターの足の速さ", 3, "チャレンジでモンスターの歩くスピードが10%アップ", 40, 1.35, 10),
    ("モンスターのねばり", 4, "チャレンジでモンスターのスタミナが10%アップ。よろけにくくなる", 40, 1.35, 10),
    ("スキルのチャージ", 5, "チャレンジでスキルのクールタイムが2%短くなる", 60, 1.3, 15),
    ("食材の補充", 17, "チャレンジで食材が出てくるまでの時間が0.5秒短くなる", 50, 1.4, 10),
    ("鍋の補強", 18, "チャレンジで魔王の鍋のHPが500アップ", 40, 1.35, 10),
    ("経験値アップ", 19, "チャレンジでもらえる経験値が10%アップ", 60, 1.35, 10),
    ("コインアップ", 20, "チャレンジで拾えるコインが10%アップ", 80, 1.35, 10),
    ("勇者をあおる", 21, "勇者が10%強くなり、出てくるペースも10%速くなる。腕に自信のある魔王向け", 100, 1.2, 10),
]


def shop_rows():
    rows = []
    for name, no, text, base, growth, levels in SHOP:
        r = dict(Name=name, SkillNo=no, Text=text)
        for n in range(1, 31):
            r[f"Lv{n}"] = nice(base * growth ** (n - 1)) if n <= levels else 0
        rows.append(r)
    return rows


# Challenge modes: Type, seconds per round, rounds, highest rank reached, the time between heroes
# in the first and the last round, and the heroes' strength factor (StatusUP) in the first and
# the last round (both change evenly from round to round).
MODES = [
    (1, 30, 10, 3, 5.0, 2.5, 0.7, 2.1),
    (2, 30, 14, 4, 5.0, 2.5, 0.7, 2.6),
    (3, 30, 20, 5, 5.0, 2.5, 0.7, 3.2),
    (4, 60, 30, 6, 5.0, 2.5, 0.7, 4.2),
]
CHALLENGE_KINDS = [K, W, A, S, R, C, G, L]


def spawn_rows():
    rows = []
    for typ, interval, rounds, topRank, gap0, gap1, pow0, pow1 in MODES:
        for rnd in range(1, rounds + 1):
            t = (rnd - 1) / max(rounds - 1, 1)
            rank = 1 + int(t * (topRank - 1) + 1e-9)
            kinds = CHALLENGE_KINDS[: min(8, 3 + (rnd - 1) * 6 // max(rounds - 1, 1))]
            ens = []
            for i, kind in enumerate(kinds):
                rk = min(rank + (1 if i == 0 and rank < topRank and rnd > 1 else 0), 6)
                if kind == CHEMIST:
                    rk = min(rk, 3)
                ens.append((kind, rk))
            r = dict(Stage="Normal", Type=typ, Interval=interval, Round=rnd,
                     Spawn=round(gap0 + (gap1 - gap0) * t, 1), StatusUP=round(pow0 + (pow1 - pow0) * t, 2))
            bosses = []
            if rnd % 5 == 0 or rnd == rounds:
                bosses = [(GIGANT if rnd % 10 == 0 else WARRIOR, min(rank + 1, 6))]
                if rnd == rounds:
                    bosses.append((LANCER, min(rank + 1, 6)))
                if typ in (3, 4) and rnd == rounds:
                    bosses.append((BRAVE, 2))
            for n in range(1, 4):
                r[f"Boss{n}"] = bosses[n - 1][0] if n <= len(bosses) else 0
            for n in range(1, 11):
                r[f"EN{n}"] = ens[n - 1][0] if n <= len(ens) else 0
            for n in range(1, 4):
                r[f"BR{n}"] = bosses[n - 1][1] if n <= len(bosses) else 0
            for n in range(1, 11):
                r[f"ER{n}"] = ens[n - 1][1] if n <= len(ens) else 0
            rows.append(r)
    return rows


# ----------------------------------------------------------------------------------------------
# Commentary: (speaker, face, pattern, line). Faces: 1 normal, 2 amazed, 3 angry, 4 sweat,
# 5 crying, 6 sad, 7 smile, 8 hungry, 9 sleepy, 10 sparkling, 11 blushing.
# Patterns: 1 normal, 2 damage, 3 attack, 4 spawn, 5 skill.
# ----------------------------------------------------------------------------------------------

N_, D_, A_, SP_, SK_ = 1, 2, 3, 4, 5
LINES = [
    (MAOU, 7, N_, "今日の献立は勇者の丸焼きだ！"), (MAOU, 1, N_, "鍋の火加減、よし！"),
    (MAOU, 7, N_, "フハハ、どんどん呼ぶがよい！"), (MAOU, 3, N_, "つまみ食いしたのは誰だ！"),
    (MAOU, 4, N_, "味見が止まらん……"), (MAOU, 1, N_, "合体させれば強くなるぞ！"),
    (MAOU, 2, N_, "おや、もうこんな時間か"),
    (MAOU, 4, D_, "鍋が！わしの鍋が！"), (MAOU, 3, D_, "熱っ！こぼれるではないか！"),
    (MAOU, 5, D_, "晩ごはんが台無しだ～！"), (MAOU, 2, D_, "そこは鍋だぞ、やめんか！"),
    (PARTNER, 1, N_, "魔王様、焦げてますよ"), (PARTNER, 1, N_, "レシピ、また増えました"),
    (PARTNER, 2, N_, "今日は勇者が多いですね"), (PARTNER, 1, N_, "同じ食材はくっつけましょう"),
    (PARTNER, 2, N_, "あっ、つまみ食い禁止です！"),
    (PARTNER, 2, D_, "鍋にヒビが入りました！"), (PARTNER, 2, D_, "ひえっ、鍋がピンチです！"),
    (PARTNER, 1, D_, "魔王様、守って守って！"),

    (SLIME, 1, A_, "ぷるんっ！"), (SLIME, 1, A_, "体当たり～！"),
    (SLIME, 1, D_, "ぷにゅっ"), (SLIME, 1, D_, "とけちゃう～"),
    (SKELTON, 1, A_, "カタカタッ！"), (SKELTON, 1, A_, "骨の剣をくらえ！"),
    (SKELTON, 1, D_, "骨が折れる～"), (SKELTON, 1, D_, "バラバラになる！"),
    (KINOKO, 1, A_, "胞子アタック！"), (KINOKO, 1, A_, "毒をどうぞ！"),
    (KINOKO, 1, D_, "かさが欠けた！"), (KINOKO, 1, D_, "ひだが痛い～"),
    (GOLEM, 1, A_, "ゴゴゴ……パンチ！"), (GOLEM, 1, A_, "つぶれろ～！"),
    (GOLEM, 1, D_, "ビクともせん"), (GOLEM, 1, D_, "ヒビが入った……"),
    (WITCH, 1, A_, "竜巻よ、吹け！"), (WITCH, 1, A_, "まとめて飛んでけ！"),
    (WITCH, 1, D_, "ほうきが折れる！"), (WITCH, 1, D_, "きゃっ、帽子が！"),
    (DRAGON, 1, A_, "ガオーッ！"), (DRAGON, 1, A_, "こんがり焼くぞ！"),
    (DRAGON, 1, D_, "ウロコが～！"), (DRAGON, 1, D_, "グルル……痛い"),

    (KNIGHT, 1, N_, "魔王の鍋をいただく！"), (KNIGHT, 1, N_, "騎士団、前へ！"),
    (KNIGHT, 1, A_, "えいっ！"), (KNIGHT, 1, A_, "正義の剣！"),
    (KNIGHT, 1, D_, "ぐはっ！"), (KNIGHT, 1, D_, "鎧がへこんだ！"),
    (WARRIOR, 1, N_, "斧の手入れはバッチリだ"), (WARRIOR, 1, N_, "力こそ正義！"),
    (WARRIOR, 1, A_, "どりゃあっ！"), (WARRIOR, 1, A_, "まっぷたつだ！"),
    (WARRIOR, 1, D_, "効かねえな！……痛え"), (WARRIOR, 1, D_, "ぐおっ！"),
    (ARCHER, 1, N_, "遠くから失礼します"), (ARCHER, 1, N_, "狙いは鍋のど真ん中"),
    (ARCHER, 1, A_, "そこだっ！"), (ARCHER, 1, A_, "シュッ！"),
    (ARCHER, 1, D_, "近づかないで！"), (ARCHER, 1, D_, "弓が折れた！"),
    (SHIELD, 1, N_, "ぼくが守ります！"), (SHIELD, 1, N_, "盾は磨いてきました"),
    (SHIELD, 1, A_, "押し返せ！"), (SHIELD, 1, A_, "ガードォ！"),
    (SHIELD, 1, D_, "盾がへこんだ……"), (SHIELD, 1, D_, "まだまだ！"),
    (RIDER, 1, N_, "一番乗りだ！"), (RIDER, 1, N_, "どけどけーっ！"),
    (RIDER, 1, A_, "突撃ぃ！"), (RIDER, 1, A_, "蹴散らせ！"),
    (RIDER, 1, D_, "落馬した～！"), (RIDER, 1, D_, "馬が逃げた！"),
    (CHEMIST, 1, N_, "新薬の実験台は君だ"), (CHEMIST, 1, N_, "ちょっと煙いですよ"),
    (CHEMIST, 1, A_, "この薬をどうぞ！"), (CHEMIST, 1, A_, "調合完了！"),
    (CHEMIST, 1, D_, "びんが割れた！"), (CHEMIST, 1, D_, "薬が足りない！"),
    (GIGANT, 1, N_, "オデ、鍋、食べる"), (GIGANT, 1, N_, "ずしーん、ずしーん"),
    (GIGANT, 1, A_, "つぶす！"), (GIGANT, 1, A_, "なぎはらう！"),
    (GIGANT, 1, D_, "いたい……"), (GIGANT, 1, D_, "オデ、怒った"),
    (LANCER, 1, N_, "槍の錆にしてくれる"), (LANCER, 1, N_, "隊列を乱すな！"),
    (LANCER, 1, A_, "貫けっ！"), (LANCER, 1, A_, "一直線！"),
    (LANCER, 1, D_, "槍が曲がった！"), (LANCER, 1, D_, "ぬうっ！"),

    (BRAVE, 3, N_, "魔王！その鍋、ひっくり返す！"), (BRAVE, 1, N_, "勇者参上！"),
    (BRAVE, 3, D_, "くっ、まだだ！"), (BRAVE, 1, D_, "勇者は倒れない！"),
    (BRAVE, 3, SK_, "必殺・三連斬り！"), (BRAVE, 3, SK_, "これが勇者の力だ！"),
    (BRAVE, 7, SP_, "魔王様、出番ですか？"), (BRAVE, 7, SP_, "勇者、いつでもいけます！"),
    (WIZARD, 1, N_, "星よ、降りそそげ"), (WIZARD, 6, N_, "今日は隕石日和ね"),
    (WIZARD, 1, A_, "メテオ！"), (WIZARD, 7, A_, "星のかけらをどうぞ"),
    (WIZARD, 2, D_, "きゃっ！"), (WIZARD, 6, D_, "杖が欠けちゃった"),
    (WIZARD, 7, SP_, "魔法の準備ができたわ"), (WIZARD, 7, SP_, "隕石、落としましょうか？"),
    (HEALER, 1, N_, "みなさん、ご無事で"), (HEALER, 7, N_, "けがは治してあげます"),
    (HEALER, 7, A_, "癒しの光を！"), (HEALER, 1, A_, "みんな元気になって！"),
    (HEALER, 2, D_, "いたた……"), (HEALER, 4, D_, "回復が追いつかない！"),
    (HEALER, 7, SP_, "回復いけます！"), (HEALER, 7, SP_, "鍋も治せたらいいのに"),
    (FIGHTER, 8, N_, "腹ぺこで力が出ない……"), (FIGHTER, 7, N_, "拳で語ろうぜ！"),
    (FIGHTER, 1, A_, "おりゃあっ！"), (FIGHTER, 7, A_, "百烈パンチ！"),
    (FIGHTER, 8, D_, "お腹すいた……"), (FIGHTER, 1, D_, "効いたぜ……"),
    (FIGHTER, 7, SP_, "呼んでくれれば殴るぜ！"), (FIGHTER, 8, SP_, "ご飯はまだか？"),
    (MANAGER1, 7, N_, "段取りは完璧です！"), (MANAGER1, 1, N_, "作戦開始のお時間です"),
    (MANAGER1, 3, A_, "スケジュール通りに！"), (MANAGER1, 1, A_, "時間厳守！"),
    (MANAGER1, 4, D_, "予定が狂った！"), (MANAGER1, 5, D_, "残業確定です……"),
    (MANAGER2, 4, D_, "本気出したのに！"), (MANAGER2, 3, D_, "まだ巻き返せます！"),
    (QUEEN, 7, N_, "わらわの出番のようじゃな"), (QUEEN, 10, N_, "ひれ伏すがよい！"),
    (QUEEN, 7, A_, "オーッホッホッホ！"), (QUEEN, 3, A_, "無礼者め！"),
    (QUEEN, 3, D_, "わらわに傷を！？"), (QUEEN, 11, D_, "な、なかなかやるのう"),
]


def jikkyou_rows():
    return [dict(Character=c, Icon=i, Pattern=p, Serif=s) for c, i, p, s in LINES]


# ----------------------------------------------------------------------------------------------
# Output
# ----------------------------------------------------------------------------------------------

def write(name, rows):
    text = "{\n  \"inputData\": [\n"
    text += ",\n".join("    " + json.dumps(r, ensure_ascii=False) for r in rows)
    text += "\n  ]\n}\n"
    (OUT / f"{name}.json").write_text(text, encoding="utf-8")


def main():
    write("Status", status_rows())
    write("EnemySpawns", stage_rows())
    write("PowerupCost", cost_rows())
    write("CLvup", lvup_rows())
    write("CExp", exp_rows())
    write("CShop", shop_rows())
    write("CEnePat", spawn_rows())
    write("実況文言", jikkyou_rows())
    if "--report" in sys.argv:
        report()


# ----------------------------------------------------------------------------------------------
# The curve (the same model as the content checker; see README.md)
# ----------------------------------------------------------------------------------------------

CHEMIST_AREA = {4: (3, 2), 5: (4, 2), 6: (6, 3), 7: (7, 3), 8: (9, 4)}
# Each of the board's 25 cells refills on its own timer: 25 foods a respawn time.
FOODS_PER_RESPAWN = 25.0
PICK_WEIGHTS = {3: [4, 3, 3], 4: [3, 3, 3, 2], 5: [3, 3, 3, 3, 2], 6: [4, 4, 4, 4, 2, 2]}


def stats():
    return {(r["Type"], r["Rank"]): r for r in status_rows()}


def power(st, cid, rank, area):
    r = st[(cid, rank)]
    hp, d = r["HP"], r["DPS"]
    if cid == CHEMIST and area in CHEMIST_AREA:
        hp, d = hp * CHEMIST_AREA[area][0], d * CHEMIST_AREA[area][1]
    return hp * d


def hero_flow(st, area, stage):
    _, columns = STAGES[(area, stage)]
    total = sum(w for _, _, w in columns)
    return sum(w * power(st, k, rk, area) for k, rk, w in columns) / total / spawn_timing(area, stage)


def hero_atk(st, area, stage):
    _, columns = STAGES[(area, stage)]
    best = 0
    for k, rk, _ in columns:
        atk = st[(k, rk)]["ATK"]
        if k == CHEMIST and area in CHEMIST_AREA:
            atk *= CHEMIST_AREA[area][1]
        best = max(best, atk)
    return best


def player_flow(st, unlocked, respawnLv, caps, bases):
    order = [m for m in MONSTER_NAMES if m in unlocked]
    weights = PICK_WEIGHTS[len(order)]
    per_food = []
    for m in order:
        cap = caps.get(m, 1)
        per_food.append(power(st, m, cap, 0) * 4 ** bases.get(m, 0) / 2 ** cap)
    return FOODS_PER_RESPAWN / RESPAWN_SECONDS[respawnLv] * sum(w * p for w, p in zip(weights, per_food)) / sum(weights)


def plan_cost(area):
    resp, pot, caps, bases = PLAN[area]
    total = sum(RESPAWN_PRICES[:resp]) + sum(POT_PRICES[:pot])
    for m, cap in caps.items():
        total += sum(MERGE_PRICES[m][:cap - 1])
    for m, lv in bases.items():
        total += sum(base_prices(m)[:lv])
    return total


def report():
    st = stats()
    new = player_flow(st, {SLIME, SKELTON, KINOKO}, 0, {}, {})
    print(f"new player flow {new:.0f}; 1-1 hero flow {hero_flow(st, 1, 1):.0f}")
    income = 0
    unlocked = {SLIME, SKELTON, KINOKO}
    for area in range(1, 9):
        resp, pot, caps, bases = PLAN[area]
        print(f"area {area}: income before {income}, plan cost {plan_cost(area)}")
        for stage in range(1, 6):
            flow = player_flow(st, unlocked, resp, caps, bases)
            hf = hero_flow(st, area, stage)
            boss, br = STAGES[(area, stage)][0]
            hits = POT_HP[pot] / max(hero_atk(st, area, stage), 1)
            print(f"  {area}-{stage}: hero {hf:10.0f}  plan {flow:10.0f}  margin {flow / hf:5.2f}  "
                  f"boss {power(st, boss, br, area):10.0f}  pay {expected_pay(area, stage)}  pot hits {hits:.0f}")
            income += expected_pay(area, stage)
            if (area, stage) in STAGE_REWARDS:
                unlocked.add(STAGE_REWARDS[(area, stage)])
    challenge_report(st)


MODE_MONEY = {1: 1.0, 2: 1.1, 3: 1.2, 4: 1.4}


def challenge_report(st):
    rows = spawn_rows()
    for typ, interval, rounds, *_ in MODES:
        mode = [r for r in rows if r["Type"] == typ]
        t, exp, money, heroes, lv, need = 0.0, 0, 0.0, 0, 1, exp_needed(1)
        marks = {}
        end = interval * rounds
        while t < end:
            r = mode[min(int(t // interval), rounds - 1)]
            n = max(no for no in range(1, 11) if r[f"EN{no}"] or no == 1)
            no = heroes % n + 1
            gain = int(r["StatusUP"] * st[(r[f"EN{no}"], r[f"ER{no}"])]["DropExp"])
            exp += gain
            heroes += 1
            money += 0.3 * 20.6 * MODE_MONEY[typ]
            while exp >= need:
                exp -= need
                lv += 1
                need = exp_needed(lv)
            t += r["Spawn"]
            for m in (300, 420, 600, 1800):
                if t >= m and m not in marks:
                    marks[m] = lv
        print(f"mode {typ}: {heroes} heroes, level {lv}, money {money:.0f}, levels at {marks}")
    total = {name: sum(nice(b * g ** (n - 1)) for n in range(1, lv + 1)) for name, _, _, b, g, lv in SHOP}
    print("shop totals", total, sum(total.values()))


if __name__ == "__main__":
    main()
