#!/usr/bin/env python3
"""Collects Russian prose from installed Debian packages into plain UTF-8 text.

Collections (the judged ones never overlap with those used to build or tune):
  freq        word frequencies for the generator (never judged): manpages-ru,
              developers-reference-ru, maint-guide-ru, aptitude-doc-ru, gimp-help-ru,
              fortunes-ru (dated collections)
  tune-help   explanatory prose for tuning      (debian-faq-ru)
  tune-fict   aphorisms and stories for tuning  (fortunes-ru, themes a-l)
  fresh-help  explanatory prose for the final judged sample (kicad-doc-ru, doublecmd-help-ru)
  fresh-fict  aphorisms and stories for the final judged sample (fortunes-ru, themes m-z)
  ctx-help    explanatory prose whose sentences show candidate pairs at work: the
              tuning and earlier judged help prose (debian-faq-ru, kicad-doc-ru,
              doublecmd-help-ru, libreoffice-help-ru guides), freeciv's help
  ctx-fict    the same for stories (fortunes-ru themes, the INSTEAD tutorial,
              freeciv's nation legends)
  fresh3-help explanatory prose for the third judged sample (gnome-user-docs, ubuntu-packaging-guide-html-ru)
  fresh3-fict narrative for the third judged sample (wesnoth-1.16-data: unit, race and scenario lore)
  fresh4-help explanatory prose for the fourth judged sample (colobot-common help,
              gnome-user-docs system administration guide, wesnoth-1.16-data tutorial)
  fresh4-fict stories for the fourth judged sample (freedroidrpg-data dialogues)
  fresh5-help explanatory prose for the fifth judged sample (colobot-common mission help)
  fresh5-fict game lore for the fifth judged sample (wesnoth-1.16-data main catalogue,
              freedroidrpg-data item texts)
  fresh6-help explanatory prose for the sixth judged sample (instead-doc-ru: the
              INSTEAD manuals, read with poppler-utils' pdftotext)
  fresh6-fict narrative for the sixth judged sample (the Wesnoth campaigns
              wesnoth-1.16-httt, -sof, -tsg, -l, -trow)
  fresh7-help explanatory prose for the seventh judged sample (mc-data: Midnight
              Commander's help; aisleriot: the rules of its card games)
  fresh7-fict narrative for the seventh judged sample (the Wesnoth campaigns
              wesnoth-1.16-did, -dm, -dw, -ei, -low, -sota, -sotbe, -thot, -ttb)
  fresh8-help explanatory prose for the eighth judged sample (the Russian help of
              GNOME applications, without its licence pages: baobab, brasero-common,
              cheese-common, eog, evince-common, file-roller, gedit-common,
              gnome-calculator, gnome-chess, gnome-clocks, gnome-logs, gnome-sudoku,
              gnome-system-monitor, gnome-terminal-data, gnote, hitori, rhythmbox-data,
              seahorse, simple-scan, sound-juicer, swell-foop, tali, totem-common,
              zenity-common)
  fresh8-fict narrative for the eighth judged sample (the Wesnoth campaigns
              wesnoth-1.16-nr, -utbs)
  fresh9-help explanatory prose for the ninth judged sample (the Russian handbooks
              of KDE applications, read from their rendered index.cache.bz2 without
              their credits and licence pages: ark, dolphin, gwenview, kcalc,
              kgeography-data, khelpcenter (its own handbook, the glossary, the KDE
              fundamentals and the online help page), kig, kmplot, konsole,
              ktouch-data, okular)
  fresh9-fict narrative for the ninth judged sample (widelands-data: the campaigns
              of the Atlanteans, Barbarians, Empire and Frisians, the map stories
              and the multiplayer scenarios; the Wesnoth catalogues wesnoth-anl and
              wesnoth-wc of wesnoth-1.16-data)
  fresh10-help explanatory prose for the tenth judged sample (the Russian handbooks of
              other KDE applications, read as for fresh9 but without their authors,
              translators and licence notices: filelight, juk, kalzium-data,
              kbruch, kcharselect, kfind, kmahjongg, kmines, knights, kolourpaint, kpat,
              kreversi, ksudoku, ktimer, kturtle, kwordquiz, kwrite, marble-data,
              sweeper; widelands-data: the four tutorials, the training wheels, the
              loading tips and the tribe encyclopedia; freeorion-data: the encyclopedia
              articles, guides and beginner hints of its string table; fillets-ng-data:
              the manual)
  fresh10-fict narrative for the tenth judged sample (freeorion-data: the species and
              monster lore and the diplomatic messages of its string table;
              fillets-ng-data: the dialogues of the fish; flare-game: the people, quests,
              cutscenes, places and books of the Empyrean campaign; widelands-data: the
              story of the map The Green Plateau; ufoai-misc: the reports of UFO: Alien
              Invasion's staff to the commander)
  fresh11-help explanatory prose for the eleventh judged sample (the Russian handbooks
              of further KDE applications, read as for fresh10 but without the sentences
              that lose a word to code or a picture: bovo, cantor, granatier, kalgebra,
              kanagram, kate5-data (Kate and its editor component), katomic, khangman,
              kigo, kio (its settings modules and protocols), kjumpingcube, knetwalk,
              konquest, kshisen, kspaceduel, ktuberling, lskat, palapeli, step;
              cataclysm-dda-data: the game's help)
  fresh11-fict narrative for the eleventh judged sample (cataclysm-dda-data: the lab and
              expedition logs, epilogues, fliers, newspapers, broadcasts and survivors'
              notes of its snippets, then the lines its people speak)
  fresh12-help explanatory prose for the twelfth judged sample (the Russian handbooks of
              KDE applications that no other collection reads, as for fresh11: akregator,
              cervisia, kaddressbook, kalarm, kcachegrind, kdf, kget, kgpg, kiten, kmag,
              kmail, kmousetool, kmouth, knavalbattle, kolf, kompare, korganizer,
              kruler, ksystemlog, ktnef, kwalletmanager, lokalize, rocs, skanlite, and
              the KDE PIM agents of kdepim-addons; megaglest-data: the tutorials)
  fresh12-fict narrative for the twelfth judged sample (freecol: the founding fathers,
              the monarch's and the natives' messages, rumours, combat and contact texts of
              its Russian strings; megaglest-data: the scenarios, the hints and the factions' lore;
              supertuxkart-data: its Russian catalogue; supertux-data: the level texts)
  fresh12 reads its packages under $PROSE_ROOT (default /), so that they may be
  unpacked with dpkg-deb -x instead of installed with the desktop they pull in.
  The fresh7 to fresh12 collections keep paragraphs of at least 6 words and end before
  the paragraph that would take them past 60,000 words; the fresh10 ones leave out the
  paragraphs that the fresh9 ones hold, the fresh11 ones those of every other collection
  (one whose packages are missing is skipped with a warning).

Usage: prose.py NAME > NAME.txt
"""
import bz2
import gettext
import glob
import gzip
import html.entities
import html.parser
import json
import os
import re
import subprocess
import sys

FORTUNES = '/usr/share/games/fortunes/ru'


# Per collection: fewest words in a paragraph, most words in the collection.
SHAPES = {name: (6, 60000) for name in ('fresh7-help', 'fresh7-fict', 'fresh8-help', 'fresh8-fict',
                                         'fresh9-help', 'fresh9-fict', 'fresh10-help', 'fresh10-fict',
                                         'fresh11-help', 'fresh11-fict', 'fresh12-help', 'fresh12-fict')}

# Folders under /usr/share/help/ru of the applications whose help makes up fresh8-help.
HELP_APPS = ['baobab', 'brasero', 'cheese', 'eog', 'evince', 'file-roller', 'gedit', 'gnome-calculator',
             'gnome-chess', 'gnome-clocks', 'gnome-logs', 'gnome-sudoku', 'gnome-system-monitor',
             'gnome-terminal', 'gnote', 'hitori', 'rhythmbox', 'seahorse', 'simple-scan', 'sound-juicer',
             'swell-foop', 'tali', 'totem', 'zenity']

# Folders under /usr/share/doc/HTML/ru of the KDE handbooks that make up fresh9-help.
KDE_HANDBOOKS = ['ark', 'dolphin', 'fundamentals', 'gwenview', 'kcalc', 'kgeography', 'khelpcenter',
                 'khelpcenter/glossary', 'kig', 'kmplot', 'konsole', 'ktouch', 'okular', 'onlinehelp']

# Folders under /usr/share/doc/HTML/ru of the KDE handbooks that make up fresh10-help.
KDE_HANDBOOKS_10 = ['filelight', 'juk', 'kalzium', 'kbruch', 'kcharselect', 'kfind', 'kmahjongg', 'kmines',
                    'knights', 'kolourpaint', 'kpat', 'kreversi', 'ksudoku', 'ktimer', 'kturtle', 'kwordquiz',
                    'kwrite', 'marble', 'sweeper']

# Folders under /usr/share/doc/HTML/ru of the KDE handbooks that make up fresh11-help.
KDE_HANDBOOKS_11 = ['bovo', 'cantor', 'granatier', 'kalgebra', 'kanagram', 'kate', 'katepart', 'katomic',
                    'kcontrol5/cookies', 'kcontrol5/netpref', 'kcontrol5/proxy', 'kcontrol5/smb',
                    'kcontrol5/trash', 'kcontrol5/webshortcuts', 'khangman', 'kigo', 'kioslave5/data',
                    'kioslave5/file', 'kioslave5/ftp', 'kioslave5/http', 'kioslave5/webdav',
                    'kjumpingcube', 'knetwalk', 'konquest', 'kshisen', 'kspaceduel', 'ktuberling', 'lskat',
                    'palapeli', 'step']

# Folders under /usr/share/doc/HTML/ru of the KDE handbooks that make up fresh12-help.
KDE_HANDBOOKS_12 = ['akonadi_archivemail_agent', 'akonadi_followupreminder_agent', 'akonadi_sendlater_agent',
                    'akregator', 'cervisia', 'kaddressbook', 'kalarm', 'kcachegrind', 'kcontrol/blockdevices',
                    'kdf', 'kget', 'kgpg', 'kiten', 'kmag', 'kmail2', 'kmousetool', 'kmouth', 'knavalbattle',
                    'kolf', 'kompare', 'korganizer', 'kruler', 'ksystemlog', 'ktnef', 'kwallet5', 'lokalize',
                    'rocs', 'skanlite']
PROSE_ROOT = os.environ.get('PROSE_ROOT', '/')
# Keys of FreeCol's Russian strings that tell a story rather than explain the game.
FREECOL_STORY = re.compile(r'^(model\.foundingFather|model\.monarch|model\.lostCityRumour|indianSettlement|combat|'
                           r'firstContactDialog|declareIndependence|defeatedSinglePlayer|model\.history|'
                           r'victory|welcome|model\.player\.dead)')

WIDELANDS_LOCALE = '/usr/share/games/widelands/data/locale/ru/LC_MESSAGES'

# A judged sample that draws on packages an earlier one read leaves out the paragraphs
# that one holds (shared strings of a game, the footer of every KDE handbook).
EARLIER = {name: ('fresh9-help', 'fresh9-fict') for name in ('fresh10-help', 'fresh10-fict')}
# The eleventh takes nothing any other collection holds.
EARLIER.update({name: ['freq', 'tune-help', 'tune-fict', 'fresh-help', 'fresh-fict', 'ctx-help', 'ctx-fict']
                + [f'fresh{n}-{kind}' for n in range(3, 11) for kind in ('help', 'fict')]
                for name in ('fresh11-help', 'fresh11-fict')})
EARLIER.update({name: EARLIER['fresh11-help'] + ['fresh11-help', 'fresh11-fict']
                for name in ('fresh12-help', 'fresh12-fict')})

FREEORION_STRINGS = '/usr/share/games/freeorion/default/stringtables/ru.txt'

FILLETS = '/usr/share/games/fillets-ng'

FLARE_CAMPAIGN = '/usr/share/games/flare/mods/empyrean_campaign/languages/data.ru.po'

CATACLYSM = '/usr/share/games/cataclysm-dda'
CATACLYSM_CATALOGUE = '/usr/share/locale/ru/LC_MESSAGES/cataclysm-dda.mo'
# Snippets of Cataclysm that tell a story, not game messages, hallucinations or jokes.
CATACLYSM_STORIES = ['dimensional_exploration', 'epilogue_factions', 'epilogue_npc', 'fliers',
                     'hazardous_waste_sarcophagus', 'lab', 'newspapers', 'radio', 'survivor_notes']

UFOAI_CATALOGUE = '/usr/share/games/ufoai/base/i18n/ru/LC_MESSAGES/ufoai.mo'


class _Text(html.parser.HTMLParser):
    SKIP = {'script', 'style', 'pre', 'code', 'tt', 'kbd', 'samp'}
    BLOCK = {'p', 'div', 'li', 'td', 'th', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'dd', 'dt', 'br', 'tr', 'title', 'table'}

    def __init__(self):
        super().__init__()
        self.parts, self.skip = [], 0

    def handle_starttag(self, tag, attrs):
        if tag in self.SKIP:
            self.skip += 1
        if tag in self.BLOCK:
            self.parts.append('\n')

    def handle_endtag(self, tag):
        if tag in self.SKIP and self.skip:
            self.skip -= 1
        if tag in self.BLOCK:
            self.parts.append('\n')

    def handle_data(self, data):
        if not self.skip:
            self.parts.append(data)


class _DocBookText(_Text):
    SKIP = _Text.SKIP | {'screen', 'programlisting'}
    BLOCK = _Text.BLOCK | {'para', 'simpara', 'entry', 'row', 'term', 'listitem', 'title'}


class _HelpText(_DocBookText):
    """Mallard pages and DocBook manuals without their credits, licences and pictures."""
    SKIP = _DocBookText.SKIP | {'info', 'articleinfo', 'bookinfo', 'media', 'mediaobject', 'synopsis'}
    BLOCK = _DocBookText.BLOCK | {'item', 'section', 'note', 'caption', 'desc', 'steps', 'list', 'terms',
                                  'example', 'figure', 'sect1', 'sect2', 'sect3'}
    # Keys of a shortcut and steps of a menu path are separate elements with nothing between them.
    SEQUENCE = {'keyseq': '+', 'keycombo': '+', 'guiseq': ' > ', 'menuchoice': ' > '}

    def __init__(self):
        super().__init__()
        self.depth, self.sequences = 0, []

    def _next_in_sequence(self, depth):
        if self.sequences and self.sequences[-1][1] == depth:
            separator, _, children = self.sequences[-1]
            if children and not self.skip:
                self.parts.append(separator)
            self.sequences[-1][2] += 1

    def handle_starttag(self, tag, attrs):
        self._next_in_sequence(self.depth)
        self.depth += 1
        if tag in self.SEQUENCE:
            self.sequences.append([self.SEQUENCE[tag], self.depth, 0])
        super().handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        if self.sequences and self.sequences[-1][1] == self.depth:
            self.sequences.pop()
        self.depth -= 1
        super().handle_endtag(tag)

    def handle_data(self, data):
        if data.strip():
            self._next_in_sequence(self.depth)
        super().handle_data(data)


def html_text(path, parser_class=_Text):
    parser = parser_class()
    with open(path, encoding='utf-8', errors='replace') as f:
        parser.feed(f.read())
    return ''.join(parser.parts)


def help_text(path):
    """A GNOME help page; a DocBook manual's own entities are expanded and the
    ones that name other files (its licence) dropped."""
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    entities = dict(re.findall(r'<!ENTITY\s+([\w.-]+)\s+"([^"]*)"\s*>', text))
    text = re.sub(r'<!DOCTYPE[^\[>]*(\[.*?\])?\s*>', '', text, flags=re.S)
    for _ in range(3):  # entities may name entities
        text = re.sub(r'&([\w.-]+);', lambda m: entities.get(m.group(1), m.group(0)), text)
    text = re.sub(r'&([\w.-]+);', lambda m: m.group(0) if m.group(1) + ';' in html.entities.html5 else '', text)
    parser = _HelpText()
    parser.feed(text)
    return ''.join(parser.parts)


def roff_text(path):
    with gzip.open(path, 'rt', encoding='utf-8', errors='replace') as f:
        lines = [l for l in f if not l.startswith(('.', "'"))]
    return re.sub(r'\\f[BIRP]|\\[-&e(]\S?\S?', ' ', ''.join(lines))


def fortunes(first, last):
    names = sorted(os.path.basename(p) for p in glob.glob(FORTUNES + '/*.u8'))
    themed = [n for n in names if not n[0].isdigit()]
    if first is None:
        return [os.path.join(FORTUNES, n) for n in names if n[0].isdigit()]
    return [os.path.join(FORTUNES, n) for n in themed if first <= n[0].lower() <= last]


def fortune_text(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    return '\n'.join(re.sub(r'\n\s*--.*', '', entry).strip() for entry in text.split('\n%\n'))


def russian_paragraphs(text):
    """Paragraphs that are mostly Cyrillic prose, one per line."""
    out = []
    for block in re.split(r'\n\s*\n|\n(?=\s*[-*•])', text):
        para = ' '.join(block.split()).replace('|', '/')  # '|' marks changes in a rewrite
        try:
            para.replace('\u0301', '').replace('\u0300', '').encode('cp1251')
        except UnicodeEncodeError:
            continue
        letters = re.findall(r'[A-Za-zА-Яа-яЁё]', para)
        cyr = sum(1 for c in letters if c >= 'А' or c in 'Ёё')
        if len(letters) >= 20 and cyr / len(letters) > 0.8:
            out.append(para)
    return out


class _HandbookText(_Text):
    """A KDE handbook page without its authors, translators and licence notice."""
    CREDITS = {'authorgroup', 'othercredit', 'legalnotice'}

    def __init__(self):
        super().__init__()
        self.open = []  # per open div or span: whether it holds credits

    def handle_starttag(self, tag, attrs):
        if tag in ('div', 'span'):
            self.open.append(dict(attrs).get('class') in self.CREDITS)
            self.skip += self.open[-1]
        super().handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        if tag in ('div', 'span') and self.open:
            self.skip -= self.open.pop()
        super().handle_endtag(tag)


class _WholeSentenceHandbookText(_HandbookText):
    """A KDE handbook page without the sentences that lose a word to left-out code or a
    picture of a button: either leaves a character Windows-1251 lacks, and the paragraph goes."""
    INLINE_CODE = {'code', 'tt', 'kbd', 'samp'}

    def handle_starttag(self, tag, attrs):
        inline_picture = tag == 'span' and dict(attrs).get('class') == 'inlinemediaobject'
        if (tag in self.INLINE_CODE or inline_picture) and not self.skip:
            self.parts.append('\ufffc')
        super().handle_starttag(tag, attrs)


def kde_handbook_text(path, parser_class=_Text, left_out='credit|copyright|licen'):
    """A KDE handbook's rendered pages (a FILENAME tag opens each page of a book of
    several) without the pages whose names match left_out."""
    with bz2.open(path, 'rt', encoding='utf-8', errors='replace') as f:
        pages = re.split(r'<FILENAME filename="([^"]*)">', f.read())
    texts = []
    for name, page in zip(['index.html'] + pages[1::2], pages[::2]):
        if re.search(left_out, name):
            continue
        parser = parser_class()
        parser.feed(re.sub(r'&lt;(/?p)&gt;', r'<\1>', page))  # some translations escape their paragraph tags
        texts.append(''.join(parser.parts))
    return '\n\n'.join(texts)


def libreoffice_guides():
    return sorted(glob.glob('/usr/share/libreoffice/help/ru/text/*/guide/*.html'))


def instead_tutorial():
    with open('/usr/share/games/instead/games/tutorial3/main-ru.lua', encoding='utf-8') as f:
        code = re.sub(r'--[^\n]*', '', f.read())
    strings = re.findall(r"\[\[(.*?)\]\]|'([^'\n]*)'|\"([^\"\n]*)\"", code, re.S)
    return '\n\n'.join(''.join(s).replace('^', '\n\n').replace('{', '').replace('}', '') for s in strings)


def message_texts(path, shortest=120):
    """The translated texts of a gettext catalogue long enough to be prose."""
    with open(path, 'rb') as f:
        catalog = gettext.GNUTranslations(f)._catalog
    return [re.sub(r'<[^>]*>', ' ', t) for t in catalog.values() if isinstance(t, str) and len(t) > shortest]


def campaign_texts(domains, marks):
    """The texts of Wesnoth campaigns without those holding any of marks: '%' marks
    unit statistics, '$' the game's variables, neither of them narrative."""
    texts = [t for d in domains for t in message_texts(f'/usr/share/games/wesnoth/1.16/locale/ru/LC_MESSAGES/wesnoth-{d}.mo', 40)]
    return [t for t in texts if not any(m in t for m in marks)]


def freeorion_texts(sections, wanted):
    """The lines of the texts in the named sections of FreeOrion's string table whose
    keys wanted() accepts. A link ([[kind KEY]]) becomes the one-line text of its key;
    a line with a placeholder or a link to no such text is left out."""
    with open(FREEORION_STRINGS, encoding='utf-8') as f:
        parts = re.split(r'^##\n## (.*)\n##\n', f.read(), flags=re.M)
    entry = re.compile(r"^([A-Z][A-Z0-9_]*)\n(?:'''(.*?)'''|([^\n]*))", re.M | re.S)
    tables = {name: [(key, long or short) for key, long, short in entry.findall(body)]
              for name, body in zip(parts[1::2], parts[2::2])}
    names = {key: value for table in tables.values() for key, value in table if '\n' not in value.strip()}

    def link(match):
        return names.get(match.group(1), '\0').strip()

    lines = []
    for section in sections:
        for key, value in tables[section]:
            if not wanted(key):
                continue
            for line in value.split('\n'):
                line = re.sub(r'<[^>]*>', ' ', re.sub(r'\[\[(?:\w+ )?(\w+)\]\]', link, line))
                if not re.search(r'\0|%|\[\[', line):
                    lines.append(line)
    return lines


def fillets_dialogues():
    """The Russian lines of Fish Fillets' dialogues, level by level."""
    lines = []
    for path in sorted(glob.glob(FILLETS + '/script/*/dialogs_ru.lua')):
        with open(path, encoding='utf-8') as f:
            code = f.read()
        lines += [s.replace('\\"', '"') for s in re.findall(r'dialogStr\("((?:[^"\\]|\\.)*)"\)', code)]
    return lines


def po_texts(path, folders):
    """The translations in a gettext source catalogue of the entries drawn from files
    in the named folders; fuzzy and untranslated entries are left out."""
    with open(path, encoding='utf-8') as f:
        blocks = f.read().split('\n\n')
    texts = []
    for block in blocks:
        places = {p for refs in re.findall(r'^#: (.*)$', block, re.M) for p in re.findall(r'\.\./([^/\s]+)/', refs)}
        translation = re.search(r'^msgstr ((?:".*"\n?)+)', block, re.M)
        if '#, fuzzy' in block or not translation or not places & set(folders):
            continue
        text = ''.join(re.findall(r'"((?:[^"\\]|\\.)*)"', translation.group(1)))
        texts.append(text.replace('\\n', '\n\n').replace('\\"', '"'))
    return texts


def ufoai_letters():
    """The reports UFO: Alien Invasion's staff write to the player, told apart by the
    English source that opens with the address "Commander"; '%' marks the game's values."""
    with open(UFOAI_CATALOGUE, 'rb') as f:
        catalog = gettext.GNUTranslations(f)._catalog
    return [text for source, text in catalog.items()
            if isinstance(source, str) and source.startswith('Commander') and isinstance(text, str) and '%' not in text]


def rooted(path):
    return os.path.join(PROSE_ROOT, path.lstrip('/'))


def po_translations(path):
    """Every translated, not fuzzy entry of a gettext source catalogue."""
    with open(path, encoding='utf-8') as f:
        blocks = f.read().split('\n\n')
    texts = []
    for block in blocks:
        translation = re.search(r'^msgstr ((?:".*"\n?)+)', block, re.M)
        if '#, fuzzy' in block or not translation or re.search(r'^msgid ""\n(?!")', block, re.M):
            continue
        text = ''.join(re.findall(r'"((?:[^"\\]|\\.)*)"', translation.group(1)))
        texts.append(text.replace('\\n', '\n').replace('\\"', '"'))
    return texts


def freecol_story():
    with open(rooted('/usr/share/games/freecol/strings/FreeColMessages_ru.properties'), encoding='utf-8') as f:
        pairs = [line.split('=', 1) for line in f.read().split('\n') if '=' in line and not line.startswith('#')]
    # '%' marks the game's values, as in other games' strings.
    return [value.replace('\\n', '\n') for key, value in pairs if FREECOL_STORY.match(key.strip()) and '%' not in value]


def megaglest_texts(pattern):
    texts = []
    for path in sorted(glob.glob(rooted('/usr/share/games/megaglest/') + pattern, recursive=True)):
        with open(path, encoding='utf-8', errors='replace') as f:
            texts += [line.split('=', 1)[1].replace('\\n', '\n') for line in f if '=' in line]
    return texts


def cataclysm_texts(files, wanted):
    """The Russian of the English texts that wanted(object) yields from each object of
    Cataclysm's JSON files; '<' marks the game's names and words, '%' its values."""
    with open(CATACLYSM_CATALOGUE, 'rb') as f:
        catalog = gettext.GNUTranslations(f)._catalog
    texts = []
    for path in files:
        with open(path, encoding='utf-8') as f:
            objects = json.load(f)
        for obj in objects if isinstance(objects, list) else [objects]:
            texts += [catalog[t] for t in wanted(obj) if isinstance(catalog.get(t), str)]
    return [t for t in texts if not re.search('[<%]', t)]


def json_strings(value):
    """The strings of a JSON text: a string, or an object naming it 'str' or 'text',
    or a line of talk whose variants hang under 'yes', 'no' and '..._line' beside the
    conditions that choose among them."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            if key in ('str', 'text', 'yes', 'no') or key.endswith('_line'):
                yield from json_strings(item)


def cataclysm_snippets(obj):
    return json_strings(obj.get('text', [])) if obj.get('type') == 'snippet' else []


def cataclysm_talk(obj):
    return json_strings(obj.get('dynamic_line', [])) if obj.get('type') == 'talk_topic' else []


def colobot_text(path):
    """A help page of Colobot without its markup (\\b; headings, \\c; code, \\image ...; links)."""
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    text = re.sub(r'\\c;.*?\\n;', ' ', text, flags=re.S)
    text = re.sub(r'\\(button|image|key|u) [^;]*;', ' ', text)
    return re.sub(r'\\[a-z]+;', '\n\n', text)


def mc_help_text(path):
    """Midnight Commander's help without its contents page, link targets, font codes
    and the entries that open with a key or option name in bold (\\x08 ... \\x0b)."""
    with open(path, encoding='utf-8', errors='replace') as f:
        nodes = f.read().split('\x04[')
    paras = []
    for node in nodes:
        if node.startswith('Contents]'):
            continue
        for para in re.split(r'\n\s*\n', node.partition('\n')[2]):
            term = re.match(r'\s*\x08([^\x0b]*)\x0b', para)
            if term and not re.search('[А-Яа-яЁё]', term.group(1)):
                continue
            para = re.sub(r'\x01(.*?)\x02.*?\x03', r'\1', para, flags=re.S)
            paras.append(re.sub(r'[\x01-\x08\x0b\x14]', '', para))
    return '\n\n'.join(paras)


def pdf_text(path):
    """A PDF's text, one paragraph a block; lines that end in a hyphen are joined
    and the dotted lines of the contents are left out."""
    text = subprocess.run(['pdftotext', '-enc', 'UTF-8', path, '-'], capture_output=True, check=True).stdout.decode('utf-8', 'replace')
    text = re.sub(r'^.*(\. ){3,}.*$', '', text, flags=re.M)
    return re.sub(r'-\n(?=[а-яё])', '', text)


def sources(name):
    if name == 'freq':
        texts = [roff_text(p) for p in sorted(glob.glob('/usr/share/man/ru/man*/*.gz'))]
        texts += [open(p, encoding='utf-8').read() for p in sorted(glob.glob('/usr/share/developers-reference/ru/_sources/*.txt'))]
        texts += [gzip.open('/usr/share/doc/maint-guide-ru/maint-guide.ru.txt.gz', 'rt', encoding='utf-8').read()]
        texts += [html_text(p) for p in sorted(glob.glob('/usr/share/doc/aptitude/html/ru/*.html'))]
        texts += [html_text(p) for p in sorted(glob.glob('/usr/share/gimp/2.0/help/ru/*.html'))]
        texts += [fortune_text(p) for p in fortunes(None, None)]
        return texts
    if name == 'tune-help':
        return [html_text(p) for p in sorted(glob.glob('/usr/share/doc/debian/FAQ/ru/*.html'))]
    if name == 'tune-fict':
        return [fortune_text(p) for p in fortunes('a', 'l')]
    if name == 'fresh-help':
        files = sorted(glob.glob('/usr/share/doc/kicad/help/ru/*.html'))
        files += sorted(glob.glob('/usr/share/doublecmd/doc/ru/*.html'))
        return [html_text(p) for p in files]
    if name == 'fresh-fict':
        return [fortune_text(p) for p in fortunes('m', 'z')]
    if name == 'ctx-help':
        return (sources('tune-help') + sources('fresh-help') + [html_text(p) for p in libreoffice_guides()]
                + message_texts('/usr/share/locale/ru/LC_MESSAGES/freeciv-core.mo'))
    if name == 'ctx-fict':
        return (sources('tune-fict') + sources('fresh-fict') + [instead_tutorial()]
                + message_texts('/usr/share/locale/ru/LC_MESSAGES/freeciv-nations.mo'))
    if name == 'fresh3-help':
        files = sorted(glob.glob('/usr/share/help/ru/gnome-help/*.page'))
        files += sorted(glob.glob('/usr/share/doc/ubuntu-packaging-guide-html-ru/*.html'))
        return [html_text(p) for p in files]
    if name == 'fresh3-fict':
        domains = ['wesnoth-units', 'wesnoth-multiplayer', 'wesnoth-help']
        return [t for d in domains for t in message_texts(f'/usr/share/games/wesnoth/1.16/locale/ru/LC_MESSAGES/{d}.mo')]
    if name == 'fresh4-help':
        files = sorted(glob.glob('/usr/share/games/colobot/help/R/**/*.txt', recursive=True))
        texts = [colobot_text(p) for p in files]
        texts += [html_text(p) for p in sorted(glob.glob('/usr/share/help/ru/system-admin-guide/*.page'))]
        return texts + message_texts('/usr/share/games/wesnoth/1.16/locale/ru/LC_MESSAGES/wesnoth-tutorial.mo')
    if name == 'fresh4-fict':
        return message_texts('/usr/share/locale/ru/LC_MESSAGES/freedroidrpg-dialogs.mo', 30)
    if name == 'fresh5-help':
        files = sorted(glob.glob('/usr/share/games/colobot/levels/**/*.R.txt', recursive=True))
        return [colobot_text(p) for p in files]
    if name == 'fresh5-fict':
        texts = message_texts('/usr/share/games/wesnoth/1.16/locale/ru/LC_MESSAGES/wesnoth.mo', 40)
        return texts + message_texts('/usr/share/locale/ru/LC_MESSAGES/freedroidrpg-data.mo', 40)
    if name == 'fresh6-help':
        files = sorted(glob.glob('/usr/share/doc/instead/manual/pdf/ru/*.pdf'))
        return [pdf_text(p) for p in files]
    if name == 'fresh6-fict':
        domains = ['wesnoth-httt', 'wesnoth-sof', 'wesnoth-tsg', 'wesnoth-l', 'wesnoth-trow']
        return [t for d in domains for t in message_texts(f'/usr/share/games/wesnoth/1.16/locale/ru/LC_MESSAGES/{d}.mo', 40)]
    if name == 'fresh7-help':
        files = sorted(glob.glob('/usr/share/help/ru/aisleriot/*.xml')) + ['/usr/share/help/ru/aisleriot/index.docbook']
        return [mc_help_text('/usr/share/mc/help/mc.hlp.ru')] + [html_text(p, _DocBookText) for p in files]
    if name == 'fresh7-fict':
        domains = ['did', 'dm', 'dw', 'ei', 'low', 'sota', 'sotbe', 'thot', 'tb']  # 'tb' is wesnoth-1.16-ttb's
        return campaign_texts(domains, '%')
    if name == 'fresh8-help':
        files = [p for app in HELP_APPS for p in sorted(glob.glob(f'/usr/share/help/ru/{app}/*.page'))
                 + sorted(glob.glob(f'/usr/share/help/ru/{app}/index.docbook'))]
        return [help_text(p) for p in files if os.path.basename(p) != 'license.page']  # licence terms, not help
    if name == 'fresh8-fict':
        return campaign_texts(['nr', 'utbs'], '%$')
    if name == 'fresh9-help':
        return [kde_handbook_text(f'/usr/share/doc/HTML/ru/{book}/index.cache.bz2') for book in KDE_HANDBOOKS]
    if name == 'fresh9-fict':
        # Campaign scenarios are named after their tribe and number; the tutorials are help, not story.
        files = sorted(glob.glob(WIDELANDS_LOCALE + '/scenario_???[0-9][0-9].wmf.mo'))
        files += [WIDELANDS_LOCALE + '/maps.mo'] + sorted(glob.glob(WIDELANDS_LOCALE + '/mp_scenario_*.wmf.mo'))
        files += [WIDELANDS_LOCALE + '/map_along_the_river.wmf.mo']
        return [t for p in files for t in message_texts(p, 40)] + campaign_texts(['anl', 'wc'], '%$')
    if name == 'fresh10-help':
        texts = [kde_handbook_text(f'/usr/share/doc/HTML/ru/{book}/index.cache.bz2', _HandbookText,
                                   'credit|copyright|licen|translator') for book in KDE_HANDBOOKS_10]
        files = sorted(glob.glob(WIDELANDS_LOCALE + '/scenario_tutorial*.wmf.mo'))
        files += [WIDELANDS_LOCALE + f'/{domain}.mo' for domain in ('training_wheels', 'texts', 'tribes_encyclopedia')]
        texts += [t for p in files for t in message_texts(p, 40) if '%' not in t]  # '%' marks the game's values
        texts += freeorion_texts(['Encyclopedia articles', 'Guides', 'Random beginner hints'], lambda key: True)
        return texts + [html_text('/usr/share/doc/fillets-ng-data/html/manual.ru.html')]
    if name == 'fresh10-fict':
        texts = freeorion_texts(['Species'], lambda key: key.startswith('SP_') and key.endswith('_DESC')
                                and not key.endswith('_GAMEPLAY_DESC'))
        texts += freeorion_texts(['Monsters'], lambda key: key.startswith('SM_') and key.endswith('_DESC'))
        texts += freeorion_texts(['AI diplomacy strings and lists'], lambda key: key.endswith('_LIST'))
        texts += fillets_dialogues()
        texts += po_texts(FLARE_CAMPAIGN, ['npcs', 'quests', 'cutscenes', 'maps', 'books'])
        texts += message_texts(WIDELANDS_LOCALE + '/map_the_green_plateau.wmf.mo', 40)
        return texts + ufoai_letters()
    if name == 'fresh11-help':
        texts = [kde_handbook_text(f'/usr/share/doc/HTML/ru/{book}/index.cache.bz2', _WholeSentenceHandbookText,
                                   'credit|copyright|licen|translator') for book in KDE_HANDBOOKS_11]
        return texts + cataclysm_texts([CATACLYSM + '/help/texts.json'], lambda obj: obj.get('messages', []))
    if name == 'fresh11-fict':
        files = [f'{CATACLYSM}/json/snippets/{story}.json' for story in CATACLYSM_STORIES]
        texts = cataclysm_texts(files, cataclysm_snippets)
        files = sorted(glob.glob(CATACLYSM + '/json/npcs/**/*.json', recursive=True))
        return texts + cataclysm_texts(files, cataclysm_talk)
    if name == 'fresh12-help':
        texts = [kde_handbook_text(rooted(f'/usr/share/doc/HTML/ru/{book}/index.cache.bz2'), _WholeSentenceHandbookText,
                                   'credit|copyright|licen|translator') for book in KDE_HANDBOOKS_12]
        return texts + megaglest_texts('tutorials/*/*_russian.lng')
    if name == 'fresh12-fict':
        texts = freecol_story() + megaglest_texts('scenarios/*/*_russian.lng') + megaglest_texts('techs/**/*_russian.lng')
        texts += megaglest_texts('data/lang/hint/hint_russian.lng')
        texts += po_translations(rooted('/usr/share/games/supertuxkart/data/po/ru.po'))
        return texts + [t for p in sorted(glob.glob(rooted('/usr/share/games/supertux2/levels/*/ru.po')))
                        for t in po_translations(p)]
    raise SystemExit('unknown collection: ' + name)


def collection(name, left_out=frozenset()):
    """The paragraphs of a collection, in order, without those in left_out."""
    fewest, most = SHAPES.get(name, (0, None))
    seen, words = set(left_out), 0
    for text in sources(name):
        for para in russian_paragraphs(text):
            count = len(para.split())
            if para in seen or count < fewest:
                continue
            if most is not None and words + count > most:
                return
            seen.add(para)
            words += count
            yield para


def earlier_paragraphs(name):
    paras = set()
    for other in EARLIER.get(name, ()):
        try:
            paras.update(collection(other))
        except OSError as error:
            print(f'prose.py: {other} not read: {error}', file=sys.stderr)
    return paras


def main():
    name = sys.argv[1]
    earlier = earlier_paragraphs(name)
    for para in collection(name, earlier):
        print(para)


if __name__ == '__main__':
    main()
