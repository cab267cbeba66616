#!/usr/bin/env python3
"""Writes the element-type databases of data/ from the catalogue figures below.

Every type carries the figures of its own data sheet or catalogue page, named in the
comment line above its section. Where a kind's reference parameters are model values that
no catalogue prints (the induction motor's winding resistances and inductances), they are
derived here from the published rating, and the comment names the calculation.

Run from anywhere: python3 tools/catalogue/make_databases.py [--check]
With --check nothing is written; the exit code says whether data/ is what this script makes.
"""
import math
import pathlib
import sys

DATA = pathlib.Path(__file__).resolve().parents[2] / "data"

# Value text in the program's own style: up to 15 significant digits, '.' always, "E" exponent.
def num(x):
    text = "%.15g" % x
    if "e" in text:
        mantissa, exponent = text.split("e")
        text = "%sE%d" % (mantissa, int(exponent))
    return text


def section(mark, source, keys):
    """One type: its source comment, its header, its keys (name, SI value, unit index or None)."""
    lines = ["; " + line for line in source]
    lines.append("[%s]" % mark)
    for name, value, unit in keys:
        lines.append("%s=%s" % (name, num(value) if unit is None else "%s,%d" % (num(value), unit)))
    return lines


def write(name, header, sections, check):
    lines = ["; " + line for line in header] + [""]
    for s in sections:
        lines += s + [""]
    data = ("\r\n".join(lines)).encode("cp1251")
    path = DATA / (name + ".edb")
    if check:
        return path.exists() and path.read_bytes() == data
    path.write_bytes(data)
    return True


# ---- semiconductors: data-sheet figures at the junction temperature of the forward point

T25 = 298.0  # 25 °C, the temperature of every forward figure below

TEMPERATURE_NOTE = ("Tпмакс и Tpn: 298 К (25 °C), температура, при которой листок даёт прямую точку;"
                    " модель берёт Uпр при Iпр именно при Tпмакс.")


def diode(mark, source, u_rev, i_rev, u_fwd, i_fwd, cap, i_unit=2):
    return section(mark, source, [
        ("Uобр", u_rev, 2), ("Iобр", i_rev, 0), ("Uпр", u_fwd, 2), ("Iпр", i_fwd, i_unit),
        ("Cд", cap, 0), ("Тип", 0, 0), ("Tпмакс", T25, 0), ("Tpn", T25, 0)])


DIODES = [
    diode("1N4007", ["1N4001GP...1N4007GP, листок General Purpose Plastic Rectifier (DO-41):",
                     "VRRM 1000 В; VF не более 1,1 В при 1,0 А (25 °C); IR не более 5 мкА при VDC (25 °C);",
                     "CJ 15 пФ типовая (1 МГц, 4 В)."], 1000, 5e-6, 1.1, 1.0, 15e-12),
    diode("1N4004", ["1N4001GP...1N4007GP, тот же листок: VRRM 400 В; VF не более 1,1 В при 1,0 А;",
                     "IR не более 5 мкА (25 °C); CJ 15 пФ типовая."], 400, 5e-6, 1.1, 1.0, 15e-12),
    diode("1N5408", ["1N5408G, листок 3.0 AMPS. Glass Passivated Rectifiers (DO-27/DO-201AD):",
                     "VRRM 1000 В; VF не более 1,0 В при 3,0 А (25 °C); IR не более 5 мкА при VDC (25 °C);",
                     "CJ 50 пФ типовая (1 МГц, 4 В)."], 1000, 5e-6, 1.0, 3.0, 50e-12),
    diode("6A10", ["6A05...6A10, листок 6.0 A Silicon Rectifier (R-6):",
                   "VRRM 1000 В; VF не более 1,1 В при 6,0 А (25 °C); IR не более 10 мкА при VDC (25 °C);",
                   "CJ 150 пФ типовая (1 МГц, 4 В)."], 1000, 10e-6, 1.1, 6.0, 150e-12),
    diode("1N4148", ["1N4148, листок Switching Diode (DO-35): VRRM 100 В, VR 75 В;",
                     "VF не более 1,0 В при 10 мА (25 °C); IR не более 5 мкА при 75 В (25 °C);",
                     "CJ не более 4 пФ (VR = 0, 1 МГц)."], 75, 5e-6, 1.0, 0.010, 4e-12, i_unit=1),
]


def thyristor(mark, source, u_rev, i_rev, u_on, i_on, u_gt, i_gt, i_h):
    return section(mark, source, [
        ("Uобр", u_rev, 2), ("Iобр", i_rev, 0), ("Uос", u_on, 2), ("Iос", i_on, 2),
        ("Uу", u_gt, 2), ("Iу", i_gt, 1), ("Iуд", i_h, 1),
        # The data sheets give no junction capacitance; it enters only the inertial model.
        ("Cд", 5.5e-10, 0), ("Тип", 0, 0), ("Tпмакс", T25, 0), ("Tpn", T25, 0)])


THYRISTOR_NOTE = ["Uу, Iу, Iуд: наибольшие значения листка (25 °C); Iобр: наибольший ток при VRRM и Tj 125 °C,",
                  "иного листок не даёт; Cд листок не даёт: оставлено значение вида (в моделях 0 и 1 не участвует)."]

THYRISTORS = [
    thyristor("BT151-500R", ["BT151 series L and R, Product data sheet (TO-220AB): VDRM, VRRM 500 В;",
                             "VT не более 1,75 В при IT = 23 А (25 °C); IGT не более 15 мА, VGT не более 1,5 В;",
                             "IH не более 20 мА; IR не более 0,5 мА при VRRM, Tj 125 °C."] + THYRISTOR_NOTE,
              500, 0.5e-3, 1.75, 23, 1.5, 0.015, 0.020),
    thyristor("BT151-800R", ["BT151 series L and R, тот же листок: VDRM, VRRM 800 В; VT не более 1,75 В при 23 А;",
                             "IGT не более 15 мА, VGT не более 1,5 В; IH не более 20 мА; IR не более 0,5 мА (125 °C)."]
              + THYRISTOR_NOTE, 800, 0.5e-3, 1.75, 23, 1.5, 0.015, 0.020),
    thyristor("2N6509", ["2N6504 Series, Silicon Controlled Rectifiers (TO-220AB): VDRM, VRRM 800 В;",
                         "VTM не более 1,8 В при ITM = 50 А (25 °C); IGT не более 30 мА, VGT не более 1,5 В;",
                         "IH не более 40 мА; IDRM, IRRM не более 2,0 мА при Tj 125 °C."] + THYRISTOR_NOTE,
              800, 2.0e-3, 1.8, 50, 1.5, 0.030, 0.040),
    thyristor("2N6507", ["2N6504 Series, тот же листок: VDRM, VRRM 400 В; VTM не более 1,8 В при 50 А;",
                         "IGT не более 30 мА, VGT не более 1,5 В; IH не более 40 мА; IRRM не более 2,0 мА (125 °C)."]
              + THYRISTOR_NOTE, 400, 2.0e-3, 1.8, 50, 1.5, 0.030, 0.040),
    thyristor("2P4M", ["2P4M, Plastic Molded Thyristor (TO-202), RGK = 1 кОм: VDRM, VRRM 400 В;",
                       "VTM не более 1,8 В при ITM = 4 А (25 °C); IGT не более 100 мкА, VGT не более 0,8 В;",
                       "IH не более 5 мА; IRRM не более 100 мкА при VRRM, Tj 125 °C."] + THYRISTOR_NOTE,
              400, 100e-6, 1.8, 4, 0.8, 100e-6, 0.005),
]


def npn(mark, source, u_ceo, u_sat, i_c, beta, i_cbo, i_unit, cbo_unit):
    return section(mark, source, [
        ("Uкэном", u_ceo, 2), ("Uкэнас", u_sat, 2), ("Iкном", i_c, i_unit), ("Bном", beta, None),
        ("Iкбо", i_cbo, cbo_unit), ("Tпном", T25, 0), ("Tпраб", T25, 0), ("Тип", 0, 0)])


NPN_NOTE = ("Iкном — ток, при котором листок даёт VCE(sat) (с током базы листка); Bном — наименьший hFE при этом"
            " токе; Tпном и Tпраб: 298 К (25 °C).")

# Types the kind's model cannot saturate near their VCE(sat) are left out: its junctions follow their
# exponential only up to Uкэнас, so a Uкэнас below the base-emitter voltage that the rated base current
# needs (a*ln(Ibe/Ise), a = 1.5 kT/q: 0.54 V for the 2N3904 at 50 mA, 0.60 V for the BD139 at 500 mA,
# against their 0.3 V and 0.5 V) leaves the base on the junction's tangent and the collector far from
# saturation (9.4 V and 0.95 V measured).
TRANSISTORS = [
    npn(mark, ["2N2219A / 2N2222A, High speed switches (%s): VCEO 40 В;" % case,
               "VCE(sat) не более 1 В при IC = 500 мА, IB = 50 мА; hFE не менее 40 при 500 мА;",
               "ICBO не более 10 нА при VCB = 60 В (25 °C).", NPN_NOTE], 40, 1.0, 0.5, 40, 10e-9, 1, 0)
    for mark, case in (("2N2222A", "TO-18"), ("2N2219A", "TO-39"))
] + [
    npn("TIP31C", ["TIP31 series, Complementary Silicon Plastic Power Transistors (TO-220AB): VCEO 100 В;",
                   "VCE(sat) не более 1,2 В при IC = 3 А, IB = 375 мА; hFE не менее 10 при 3 А;",
                   "ICES не более 0,2 мА при VCE = 100 В (ICBO листок не даёт).", NPN_NOTE],
        100, 1.2, 3.0, 10, 0.2e-3, 2, 1),
    npn("2N3055", ["2N3055, Complementary Silicon Power Transistors (TO-3): VCEO 60 В;",
                   "VCE(sat) не более 1,1 В при IC = 4 А, IB = 400 мА; hFE не менее 20 при 4 А;",
                   "ICEX не более 1,0 мА при VCE = 100 В, VBE(off) = 1,5 В (ICBO листок не даёт).", NPN_NOTE],
        60, 1.1, 4.0, 20, 1.0e-3, 2, 1),
    npn("TIP3055", ["TIP3055 / TIP2955, Complementary Silicon Power Transistors (CASE 340D): VCEO 60 В;",
                    "VCE(sat) не более 1,1 В при IC = 4 А, IB = 400 мА; hFE не менее 20 при 4 А;",
                    "ICEV не более 5,0 мА при VCE = 100 В, VBE(off) = 1,5 В (ICBO листок не даёт).", NPN_NOTE],
        60, 1.1, 4.0, 20, 5.0e-3, 2, 1),
    npn("MJE3055T", ["MJE3055T, NPN Silicon Transistor (TO-220): VCEO 60 В;",
                     "VCE(sat) не более 1,1 В при IC = 4 А, IB = 0,4 А; hFE не менее 20 при 4 А;",
                     "ICEX не более 1 мА при VCE = 70 В, VBE(off) = -1,5 В (ICBO листок не даёт).", NPN_NOTE],
        60, 1.1, 4.0, 20, 1.0e-3, 2, 1),
]


def switch(mark, source, u_on, i_gate, r_on, r_off):
    return section(mark, source, [("Uopen", u_on, 2), ("Iopen", i_gate, 0), ("Ron", r_on, 0), ("Roff", r_off, 2)])


SWITCH_NOTE = ("Ключ — N-канальный МДП-транзистор: Uopen — VGS, при котором листок даёт RDS(on); Ron — наибольшее"
               " RDS(on); Iopen — наибольший ток утечки затвора IGSS; Roff = VDS / IDSS (наибольший IDSS, 25 °C).")

SWITCHES = [
    switch("IRF540N", ["IRF540N, HEXFET Power MOSFET: RDS(on) не более 44 мОм при VGS = 10 В, ID = 16 А;",
                       "IDSS не более 25 мкА при VDS = 100 В; IGSS не более 100 нА при VGS = 20 В.", SWITCH_NOTE],
           10, 100e-9, 0.044, 100 / 25e-6),
    switch("IRF540", ["IRF540, Power MOSFET: RDS(on) не более 0,077 Ом при VGS = 10 В, ID = 17 А;",
                      "IDSS не более 25 мкА при VDS = 100 В; IGSS не более 100 нА при VGS = ±20 В.", SWITCH_NOTE],
           10, 100e-9, 0.077, 100 / 25e-6),
    switch("IRFZ44N", ["IRFZ44N, HEXFET Power MOSFET: RDS(on) не более 17,5 мОм при VGS = 10 В, ID = 25 А;",
                       "IDSS не более 25 мкА при VDS = 55 В; IGSS не более 100 нА при VGS = 20 В.", SWITCH_NOTE],
           10, 100e-9, 0.0175, 55 / 25e-6),
    switch("2N7000", ["2N7000, N-Channel Enhancement Mode FET (TO-92): RDS(on) не более 5 Ом при VGS = 10 В,",
                      "ID = 500 мА; IDSS не более 1 мкА при VDS = 48 В; IGSS не более 10 нА при VGS = 15 В.",
                      SWITCH_NOTE], 10, 10e-9, 5.0, 48 / 1e-6),
    switch("IRF3205", ["IRF3205, HEXFET Power MOSFET: RDS(on) не более 8,0 мОм при VGS = 10 В, ID = 62 А;",
                       "IDSS не более 25 мкА при VDS = 55 В; IGSS не более 100 нА при VGS = 20 В.", SWITCH_NOTE],
           10, 100e-9, 0.008, 55 / 25e-6),
    switch("IRF840", ["IRF840, Power MOSFET: RDS(on) не более 0,85 Ом при VGS = 10 В, ID = 4,8 А;",
                      "IDSS не более 25 мкА при VDS = 500 В; IGSS не более 100 нА при VGS = 20 В.", SWITCH_NOTE],
           10, 100e-9, 0.85, 500 / 25e-6),
]

# ---- optocouplers: transistor output; the kind keeps the two figures, no equations


def opto(mark, source, ctr, dark):
    return section(mark, source, [("Ki", ctr, None), ("Iобрпост", dark, 0)])


OPTO_NOTE = "Ki — наименьший CTR листка (IC/IF); Iобрпост — наибольший темновой ток ICEO (25 °C)."

FOUR_N_2X = "4N25...4N28, 6-Pin DIP Optoisolators Transistor Output"
PC817 = "PC817 Series, Photocoupler"

OPTOCOUPLERS = (
    [opto(mark, ["%s: CTR не менее %d %% (IF = 10 мА, VCE = 10 В);" % (FOUR_N_2X, ctr),
                 "ICEO не более %d нА при VCE = 10 В." % dark, OPTO_NOTE], ctr / 100, dark * 1e-9)
     for mark, ctr, dark in (("4N25", 20, 50), ("4N26", 20, 50), ("4N27", 10, 50), ("4N28", 10, 100))]
    + [opto("4N35", ["4N35/4N36/4N37/4N38, Optocoupler, Phototransistor Output: CTR не менее 100 %",
                     "(IF = 10 мА, VCE = 10 В); ICEO не более 50 нА при VCE = 10 В.", OPTO_NOTE], 1.0, 50e-9)]
    + [opto("PC817" + group, ["%s: %s, CTR от %d до %d %% (IF = 5 мА, VCE = 5 В);" % (
        PC817, "группа " + group if group else "без метки группы", low, high),
        "ICEO не более 1E-7 А при VCE = 20 В.", OPTO_NOTE], low / 100, 100e-9)
       for group, low, high in (("", 50, 600), ("A", 80, 160), ("B", 130, 260), ("C", 200, 400), ("D", 300, 600))]
)

# ---- current sensor: measuring shunts of the 75 mV series (ГОСТ 8042-93)


def shunt(rated):
    return section("75ШСМ-%g" % rated,
                   ["Шунт измерительный 75ШСМ на %g А: номинальное падение напряжения 75 мВ (ГОСТ 8042-93)," % rated,
                    "r = 0,075 В / %g А (закон Ома по номинальным данным)." % rated],
                   [("r", 0.075 / rated, 0)])


SHUNTS = [shunt(a) for a in (5, 10, 20, 50, 100)]

# ---- DC motors: none ship. A catalogue page that prints a motor's armature resistance and inductance
# and its inertia beside its rating was not at hand from the maker; the one copy found (of a 48 V,
# 200 W permanent-magnet motor) was a second-hand paste, so it is not shipped.

# ---- three-phase induction motors: one pole pair, as the kind's model has

F = 50.0
W1 = 2 * math.pi * F


def t_circuit(r1, r2, xs, xm, s):
    """Input impedance of the T equivalent circuit (X1 = X2' = xs) at slip s."""
    rotor = complex(r2 / s, xs)
    magnet = complex(0, xm)
    return complex(r1, xs) + magnet * rotor / (magnet + rotor)


def rotor_torque(u, r1, r2, xs, xm, s):
    z = t_circuit(r1, r2, xs, xm, s)
    i1 = u / z
    magnet = complex(0, xm)
    i2 = i1 * magnet / (magnet + complex(r2 / s, xs))
    return 3 * abs(i2) ** 2 * r2 / s / W1


def root(f, lo, hi, steps=400):
    """A root of f between lo and hi: the first sign change on a geometric grid, then bisection."""
    grid = [lo * (hi / lo) ** (k / steps) for k in range(steps + 1)]
    for a, b in zip(grid, grid[1:]):
        fa, fb = f(a), f(b)
        if fa == 0:
            return a
        if (fa < 0) != (fb < 0):
            for _ in range(200):
                m = 0.5 * (a + b)
                if (f(m) < 0) == (fa < 0):
                    a, fa = m, f(m)
                else:
                    b = m
            return 0.5 * (a + b)
    raise RuntimeError("no root between %g and %g" % (lo, hi))


def fit_induction(u_line, power, speed, current, pf, start_ratio, start_torque):
    """The T equivalent circuit (X1 = X2' = Xs) of one phase from the catalogue rating.
    1. Rated slip s and torque Tн = P2/wн; air-gap power Pd = Tн*w1 (one pole pair).
    2. The input power 3*U*I*cos фи less Pd is put in R1 (the circuit has no branch for the iron and
       friction losses): R1 = (3*U*I*cos фи − Pd)/(3*I²).
    3. For a leakage Xs the rated input impedance U/I at фи leaves the branch Zb = Z − R1 − jXs; Xm is
       the root that makes the rotor branch 1/(1/Zb + j/Xm) have the reactance Xs, and R2' = s*its
       resistance. So the rated current, cos фи and torque at the rated slip hold whatever Xs is.
    4. Xs is the one (on a fine geometric grid) whose starting current and torque at s = 1 come nearest
       the catalogue's Iп/Iн and Mп/Mн in the sum of the squared relative errors."""
    u = u_line / math.sqrt(3)
    s = (3000.0 - speed) / 3000.0
    torque = power / (speed * 2 * math.pi / 60)
    r1 = (3 * u * current * pf - torque * W1) / (3 * current ** 2)
    if r1 <= 0:
        raise RuntimeError("the rating leaves no stator resistance")
    z = u / current * complex(pf, math.sqrt(1 - pf * pf))

    def rotor(xs, xm):
        return 1 / (1 / (z - r1 - 1j * xs) + 1j / xm)

    def circuit(xs):
        xm = root(lambda xm: rotor(xs, xm).imag - xs, 0.1 * abs(z), 100 * abs(z))
        return xm, s * rotor(xs, xm).real

    def start(xs):
        xm, r2 = circuit(xs)
        return (abs(u / t_circuit(r1, r2, xs, xm, 1.0)) / current,
                rotor_torque(u, r1, r2, xs, xm, 1.0) / torque)

    def start_error(xs):
        try:
            i, m = start(xs)
        except RuntimeError:  # a leakage past the rated reactance leaves no magnetising branch
            return math.inf
        return (i / start_ratio - 1) ** 2 + (m / start_torque - 1) ** 2

    grid = [abs(z) * 1e-3 * 500 ** (k / 2000) for k in range(2001)]
    xs = min(grid, key=start_error)
    xm, r2 = circuit(xs)
    i_start, m_start = start(xs)
    return r1, r2, xs, xm, i_start, m_start


def induction(mark, catalogue, power, speed, eff, pf, current, start_ratio, start_torque, inertia):
    r1, r2, xs, xm, i_start, m_start = fit_induction(400.0, power, speed, current, pf, start_ratio, start_torque)
    mutual = 2.0 / 3.0 * xm / W1
    leakage = xs / W1
    source = [catalogue + ", %s: 400 В, 50 Гц, %g кВт, %g об/мин, КПД %g %%, cos фи %g, ток %g А," % (
        mark, power / 1000, speed, eff, pf, current),
        "Iп/Iн %g, Mп/Mн %g, момент инерции %g кг м2." % (start_ratio, start_torque, inertia),
        "Rc, Rp, Lc, Lp, M — расчёт tools/catalogue/make_databases.py (fit_induction): Т-схема замещения",
        "(X1 = X2') по номинальным току, cos фи и моменту P2/wн при номинальном скольжении, Xs — ближе всего",
        "к пусковым току и моменту каталога; потери сверх потерь в роторе отнесены к R1. Rc = R1, Rp = R2',",
        "M = 2/3*Xm/w, Lc = Lp = Xs/w + M (звезда, фазное 230,9 В). Пуск по схеме: %.2f Iн, %.2f Mн." % (
            i_start, m_start)]
    return section(mark, source, [
        ("Jd", inertia, 0), ("Rc", r1, 0), ("Lc", leakage + mutual, 1), ("Rp", r2, 0), ("Lp", leakage + mutual, 1),
        ("M", mutual, 1)])


MT1 = "Каталог MT1 Three Phase IEC Motors, двухполюсные 400 В / 50 Гц (режим S6 75 %)"

def atds():
    return [
        induction("MT1 71MB/2", MT1, 550, 2800, 70, 0.78, 1.55, 4.3, 2.2, 0.00051),
        # MT1 80MB/2 (1.1 kW), 90LB/2 (2.2 kW) and 100LB/2 (4 kW) fit the same way, but their circuits'
        # leakage falls to the edge of the grid and the kind's run at h 1e-5 does not settle at the rated
        # slip (2527 rpm for the 80MB/2, a runaway for the other two): they are not shipped.
    ]

def databases():
    return [
        ("Diodes", ["Выпрямительные и импульсные диоды: данные листков производителей при 25 °C.", TEMPERATURE_NOTE],
         DIODES),
        ("Thyristors", ["Тиристоры: данные листков производителей при 25 °C.",
                        TEMPERATURE_NOTE.replace("Uпр при Iпр", "Uос при Iос")], THYRISTORS),
        ("Bip_NPN", ["Биполярные N-P-N транзисторы: данные листков производителей при 25 °C."], TRANSISTORS),
        ("Switchs", ["Электронные ключи: N-канальные МДП-транзисторы, данные листков при 25 °C."], SWITCHES),
        ("OptoPairs", ["Оптопары с транзисторным выходом: данные листков производителей при 25 °C."], OPTOCOUPLERS),
        ("Amper", ["Датчики тока: измерительные шунты на 75 мВ."], SHUNTS),
        ("Atds", ["Асинхронные двигатели с короткозамкнутым ротором, одна пара полюсов (модель вида её и имеет)."],
         atds()),
    ]


def main():
    check = "--check" in sys.argv[1:]
    good = all(write(name, header, sections, check) for name, header, sections in databases())
    if check and not good:
        print("data/ differs from what tools/catalogue/make_databases.py writes", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
