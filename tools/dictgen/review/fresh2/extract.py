import glob,random,re,html.parser,sys
class T(html.parser.HTMLParser):
    SKIP={'script','style','pre','code','tt','kbd','samp','head','nav'}
    BLOCK={'p','div','li','td','th','h1','h2','h3','h4','h5','h6','br','tr','title','table','dd','dt'}
    def __init__(s): super().__init__(); s.p=[]; s.k=0
    def handle_starttag(s,t,a):
        if t in s.SKIP: s.k+=1
        if t in s.BLOCK: s.p.append('\n')
    def handle_endtag(s,t):
        if t in s.SKIP and s.k: s.k-=1
        if t in s.BLOCK: s.p.append('\n')
    def handle_data(s,d):
        if not s.k: s.p.append(d)
def sents(text):
    out=[]
    for para in text.split('\n'):
        para=re.sub(r'\s+',' ',para).strip().replace('|',' ')
        for s in re.split(r'(?<=[.!?])\s+(?=[А-ЯЁ"«])',para):
            s=s.strip()
            if len(s)>=40 and len(re.findall('[а-яё]',s,re.I))>0.6*len(s) and s[-1] in '.!?':
                out.append(s)
    return out
src=sys.argv[1]
random.seed(11)
if src=='lo':
    files=sorted(glob.glob('/usr/share/libreoffice/help/ru/text/*/guide/*.html'))
    random.shuffle(files); res=[]
    for f in files[:120]:
        p=T(); p.feed(open(f,encoding='utf-8',errors='replace').read())
        res+=sents(''.join(p.p))
    seen=set(); res=[s for s in res if not (s in seen or seen.add(s))]
    random.shuffle(res); res=res[:700]
else:
    t=open('/usr/share/games/instead/games/tutorial3/main-ru.lua',encoding='utf-8').read()
    t=re.sub(r'--[^\n]*','',t)
    strs=re.findall(r"\[\[(.*?)\]\]|'([^'\n]*)'|\"([^\"\n]*)\"",t,re.S)
    res=[]
    for a in strs:
        s=''.join(a).replace('\n',' '); s=s.replace('^',' \n').replace('{','').replace('}','')
        for x in s.split('\n'):
            x=re.sub(r'\s+',' ',x).strip().replace('|',' ')
            for y in re.split(r'(?<=[.!?])\s+(?=[А-ЯЁ"«])',x):
                if len(y)>=15 and re.search('[а-яё]{3}',y): res.append(y)
    seen=set(); res=[s for s in res if not (s in seen or seen.add(s))]
print('\n'.join(res))
