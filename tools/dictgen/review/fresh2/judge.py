import json,collections
rows=json.load(open('rows.json'))
J={}  # idx: (span, word, note)
bad={
 4:('b','b','"обыкновенная разметка": the usual term is "обычная разметка" (Normal layout); bookish, term broken'),
 16:('b','b','"обыкновенное представление": the view name is "Обычный"; UI term broken'),
 20:('c','c','source already ungrammatical ("который вы необходимо назначить"); output keeps the error'),
 36:('b','b','menu item name "Вид - Обычный" changed to a label that does not exist'),
 51:('b','b','"нужный текст" = the text being searched for; "необходимый" = required, meaning drifts'),
 52:('c','c','"с использованием этих стилей к фрагментам": "использование" does not take "к"; "применение ... к" did'),
 71:('b','b','"при применении оконных менеджеров": wrong collocation, natural is "при использовании"'),
 93:('b','b','"содержащие необходимую запись": the entry being searched for, not a required one'),
 95:('b','a','"сложные системы письменности" is a term (CTL); the intensifier changes its meaning'),
 106:('c','a','intensifier "По-моему," inserted into the mode name "Умный" in quotes; a hedge, not an intensifier; nonsense in a UI name'),
 108:('b','b','menu item "Вид - Обычный" renamed'),
 110:('b','b','menu item "Файл - Отправить" renamed to "Послать"'),
 120:('b','a','intensifier inserted into the quoted mode name "Умный": "Необыкновенно умный" mode does not exist'),
 126:('c','c','"после их использования к электронной таблице": "использование" does not take "к"'),
 136:('b','b','"тип использования прописных букв": odd (the source was already awkward)'),
 140:('c','c','"о использовании": the preposition must become "об"; the source "о применении" was right'),
}
notes={
 'сперва':'slightly colloquial in software help, acceptable',
 'обыкновенн':'"обыкновенный" a bit bookish where "обычный" is usual, acceptable',
}
kindmap={}
for w in 'затем потом сначала снова'.split(): kindmap[w]='adverb'
for w in 'нужно необходимо'.split(): kindmap[w]='predicative (adverb)'
for w in 'нужны необходимы'.split(): kindmap[w]='adjective (short)'
out=[]
for i,r in enumerate(rows):
    sw=r['sw'].lower()
    if r['kind']=='intensifier-only': k='intensifier-only'
    elif sw in kindmap: k='replaced: '+kindmap[sw]
    elif sw.startswith(('использ','примен')): k='replaced: noun'
    elif sw.startswith(('меня','изменя','исчез','отправ')): k='replaced: verb'
    else: k='replaced: adjective'
    if i in bad: sv,wv,n=bad[i]
    else:
        sv,wv,n='a','a',''
        for key,v in notes.items():
            if r['rep'].lower().startswith(key): n=v
    out.append([f'f2-{i:03d}',r['source'],k,r['sw'],r['rep'],r['intens'],r['before'],r['after'],sv,wv,n])
with open('sample.tsv','w') as f:
    f.write('\t'.join('id source kind source_word replacement intensifier sentence_before sentence_after span_verdict word_verdict note'.split())+'\n')
    for o in out: f.write('\t'.join(x.replace('\t',' ') for x in o)+'\n')
def share(sel,col):
    c=collections.Counter(o[col] for o in sel); n=len(sel)
    return f"n={n} "+' '.join(f"{x}={c[x]} ({100*c[x]/n:.1f}%)" for x in 'abc') if n else 'n=0'
print('overall span',share(out,8)); print('overall word',share(out,9))
rep=[o for o in out if o[2]!='intensifier-only']; ins=[o for o in out if o[5]=='yes']
print('replaced words',share(rep,9)); print('intensifier insertions span',share(ins,8))
for k in sorted(set(o[2] for o in out)): print(k,share([o for o in out if o[2]==k],8))
for s in sorted(set(o[1] for o in out)): print(s,'span',share([o for o in out if o[1]==s],8),'| word',share([o for o in out if o[1]==s],9))
print(collections.Counter((o[3].lower(),o[4].lower()) for o in out).most_common(40))
